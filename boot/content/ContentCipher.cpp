/*
 * Holds two separate transforms over static state: a byte substitution and an AES-128-CBC pair.
 * ParsePairsText turns text into the flat pair list that BuildTables takes, and Decode and Encode
 * throw until BuildTables has succeeded once. Encrypt and Decrypt ignore the tables and need
 * SetKeySuffix instead, unless the prefix alone is 16 bytes. Reset clears both halves and is
 * registered with the engine's static resets when the program starts.
 */
#include "boot/content/ContentCipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <memory>

#include "engine/StaticResets.h"

namespace game {

namespace {

// Fixed vector of the AES helpers; they protect nothing that outlives a run.
constexpr std::uint8_t kIv[16] = {0x3a, 0x91, 0x0c, 0x5e, 0x77, 0x12, 0xd4, 0x68,
                                  0xb0, 0x2f, 0xe9, 0x41, 0x86, 0x5b, 0xc3, 0x1d};

void RequireReady() {
    if (!ContentCipher::TablesReady()) {
        throw CipherError("content cipher tables are not built yet");
    }
}

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

std::vector<std::uint8_t> RunAes(const std::vector<std::uint8_t>& input, std::string_view prefix,
                                 const std::string& suffix, bool encrypt) {
    // The sum is checked before the copies below because they write into a fixed 16-byte array. A
    // 10-byte prefix needs a 6-byte suffix; with no suffix set, the prefix must supply all 16.
    if (prefix.size() + suffix.size() != 16) {
        throw CipherError("AES key prefix and suffix must give 16 bytes, not " +
                          std::to_string(prefix.size() + suffix.size()));
    }
    std::uint8_t key[16];
    std::copy(prefix.begin(), prefix.end(), key);
    std::copy(suffix.begin(), suffix.end(), key + prefix.size());

    std::vector<std::uint8_t> data = input;
    if (encrypt) {
        // Rounds up to whole blocks: 17 bytes become 32, 16 stay 16 and 0 stay 0. The original
        // length is not recorded, so a caller that needs it after Decrypt must keep it elsewhere.
        data.resize((data.size() + 15) / 16 * 16, 0);  // zero padding
    } else if (data.size() % 16 != 0) {
        // The key is already assembled here, so this early exit wipes it just as the normal path
        // does.
        OPENSSL_cleanse(key, sizeof key);
        throw CipherError("AES input of " + std::to_string(data.size()) + " bytes is not whole blocks");
    }
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    // One block of slack, as OpenSSL allows an update to write up to a block more than its input.
    // The resize at the end cuts the buffer to what was really written.
    std::vector<std::uint8_t> out(data.size() + 16);
    int n = 0;
    int tail = 0;
    // The chain stops at the first failure, so a null context never reaches OpenSSL. Padding is
    // turned off before any data goes in: the default would append a padding block when encrypting
    // and reject zero-padded data when decrypting.
    bool ok = ctx &&
              EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key, kIv, encrypt ? 1 : 0) == 1 &&
              EVP_CIPHER_CTX_set_padding(ctx.get(), 0) == 1 &&
              EVP_CipherUpdate(ctx.get(), out.data(), &n, data.data(), static_cast<int>(data.size())) == 1 &&
              EVP_CipherFinal_ex(ctx.get(), out.data() + n, &tail) == 1;
    // Wiped before the result is looked at, so success and failure both clear the key from the
    // stack.
    OPENSSL_cleanse(key, sizeof key);
    if (!ok) {
        throw CipherError("AES operation failed");
    }
    out.resize(static_cast<std::size_t>(n + tail));
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

void ContentCipher::BuildTables(const std::vector<std::uint8_t>& pairs) {
    if (pairs.size() % 2 != 0) {
        throw CipherError("substitution pairs have an odd length (" + std::to_string(pairs.size()) +
                          " bytes)");
    }
    // All edits go to copies, and the static tables are replaced only after the check below.
    // Starting from the current tables lets a later call carry just the changes: if 1 maps to 5
    // and 2 to 6, the pairs (1,6) and (2,5) swap them and still pass.
    Table decode = decodeTable_;
    Table encode = encodeTable_;
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        decode[pairs[i]] = pairs[i + 1];
        encode[pairs[i + 1]] = pairs[i];
    }
    std::array<bool, 256> seen{};
    for (int b = 0; b < 256; ++b) {
        std::uint8_t plain = decode[static_cast<std::size_t>(b)];
        // The first test catches two stored bytes with one plain value, the second an encode entry
        // that does not lead back. With the single pair (1,5) on zeroed tables, bytes 0 and 1
        // pass, then byte 2 maps to 0, which is already seen, and the call throws.
        if (seen[plain] || encode[plain] != b) {
            throw CipherError("substitution pairs do not make a full permutation of the 256 byte values");
        }
        seen[plain] = true;
    }
    decodeTable_ = decode;
    encodeTable_ = encode;
    tablesReady_ = true;
}

void ContentCipher::Decode(std::uint8_t* bytes, std::size_t size) {
    RequireReady();
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = decodeTable_[bytes[i]];
    }
}

void ContentCipher::DecodeRange(std::vector<std::uint8_t>& bytes, std::size_t start, std::size_t end) {
    // Clamping first keeps the unsigned subtraction below from wrapping. With 10 bytes, start 4
    // and end 100, bytes 4 to 9 are decoded. An empty range returns before the readiness check, so
    // it does not throw even without tables.
    std::size_t bound = std::min(end, bytes.size());
    if (start >= bound) {
        return;
    }
    Decode(bytes.data() + start, bound - start);
}

void ContentCipher::Encode(std::uint8_t* bytes, std::size_t size) {
    RequireReady();
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = encodeTable_[bytes[i]];
    }
}

void ContentCipher::SetKeySuffix(std::string suffix) {
    // The old key bytes are overwritten first, because the assignment may release their buffer as
    // it is.
    if (!keySuffix_.empty()) {
        OPENSSL_cleanse(keySuffix_.data(), keySuffix_.size());
    }
    keySuffix_ = std::move(suffix);
}

std::vector<std::uint8_t> ContentCipher::Encrypt(const std::vector<std::uint8_t>& bytes,
                                                 std::string_view keyPrefix) {
    return RunAes(bytes, keyPrefix, keySuffix_, true);
}

std::vector<std::uint8_t> ContentCipher::Decrypt(const std::vector<std::uint8_t>& bytes,
                                                 std::string_view keyPrefix) {
    return RunAes(bytes, keyPrefix, keySuffix_, false);
}

void ContentCipher::Reset() {
    decodeTable_.fill(0);
    encodeTable_.fill(0);
    tablesReady_ = false;
    SetKeySuffix("");
}

namespace {
// A run starts without the last run's tables and key.
[[maybe_unused]] const bool kStaticsResetRegistered =
    engine::StaticResets::Add("ContentCipher", &ContentCipher::Reset);
}  // namespace

std::vector<std::uint8_t> ContentCipher::ParsePairsText(std::string_view text) {
    std::vector<std::uint8_t> out;
    std::size_t i = 0;
    int line = 1;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == ',') {
            ++i;
        } else if (c == '#') {
            // Stops on the newline without consuming it, so the branch above counts the line and
            // error messages keep the right number.
            while (i < text.size() && text[i] != '\n') {
                ++i;
            }
        } else {
            int hi = HexDigit(c);
            int lo = i + 1 < text.size() ? HexDigit(text[i + 1]) : -1;
            // A byte is exactly two digits, so a third hex digit right after them is refused:
            // "0A,1B" gives two bytes, while "0A1B" throws. A lone digit at the end of the text
            // throws too, as its second digit reads as -1.
            bool ends = i + 2 >= text.size() || HexDigit(text[i + 2]) < 0;
            if (hi < 0 || lo < 0 || !ends) {
                throw CipherError("cipher pairs: line " + std::to_string(line) +
                                  " holds something other than hex bytes");
            }
            out.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
            i += 2;
        }
    }
    return out;
}

}  // namespace game
