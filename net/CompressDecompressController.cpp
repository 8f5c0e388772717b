/*
 * Turns byte buffers into gzip data and back with zlib, and encrypts or decrypts them with
 * AES-128-CBC through OpenSSL. Compression and encryption are separate steps that the caller
 * combines. The calls taking an integer key build the 16-byte key and the initialisation vector
 * from one shared NetworkConfig, which is guarded by a mutex and loaded on first need unless
 * Configure has set it. Encrypt fills the last block with zeros and Decrypt leaves them in place,
 * so the true length must be known by other means. Failures are reported by exceptions.
 */
#include "net/CompressDecompressController.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <climits>
#include <cstring>
#include <mutex>
#include <optional>

namespace vnet {
namespace {

struct SharedSettings {
    std::mutex mutex;
    std::optional<NetworkConfig> config;
};

// A local static is built on first use, so it is ready even for calls made while other globals are
// being initialised, and its construction is thread-safe.
SharedSettings& Settings() {
    static SharedSettings settings;
    return settings;
}

// Loading happens under the lock, so threads arriving together load it once. If Load throws, the
// config stays unset and the next call tries again. The result is a copy, which the caller can
// read without holding the lock.
NetworkConfig CurrentConfig() {
    auto& s = Settings();
    std::lock_guard lock(s.mutex);
    if (!s.config) {
        s.config = NetworkConfig::Load();
    }
    return *s.config;
}

// OpenSSL receives bare pointers without lengths, so a shorter span would make it read past the
// end.
void CheckSize(std::span<const uint8_t> bytes, const char* what) {
    if (bytes.size() != 16) {
        throw CryptoError(fmt::format("AES-128 {} must be 16 bytes, got {}", what, bytes.size()));
    }
}

// z_stream with its end call tied to scope.
struct Deflater {
    z_stream s{};
    // Set only after the init call succeeds, so the destructor never ends a stream that was not
    // set up. Every later throw still releases zlib's memory.
    bool open = false;
    ~Deflater() {
        if (open)
            deflateEnd(&s);
    }
};

struct Inflater {
    z_stream s{};
    bool open = false;
    ~Inflater() {
        if (open)
            inflateEnd(&s);
    }
};

}  // namespace

CipherTransform::CipherTransform(CipherTransform&& other) noexcept
    : ctx_(other.ctx_), encrypt_(other.encrypt_) {
    // The context has exactly one owner; leaving the pointer in place would free it twice.
    other.ctx_ = nullptr;
}

CipherTransform& CipherTransform::operator=(CipherTransform&& other) noexcept {
    // Moving onto itself would otherwise free the context that is about to be kept. Freeing a null
    // context does nothing, so an object that was moved from can be assigned again.
    if (this != &other) {
        EVP_CIPHER_CTX_free(ctx_);
        ctx_ = other.ctx_;
        encrypt_ = other.encrypt_;
        other.ctx_ = nullptr;
    }
    return *this;
}

CipherTransform::~CipherTransform() {
    EVP_CIPHER_CTX_free(ctx_);
}

CipherTransform CipherTransform::Encryptor(std::span<const uint8_t> key, std::span<const uint8_t> iv) {
    CheckSize(key, "key");
    CheckSize(iv, "initialisation vector");
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    if (ctx == nullptr) {
        throw CryptoError("cannot allocate a cipher context");
    }
    // Takes ownership before the setup calls, so the context is freed if they fail and the
    // function throws.
    CipherTransform t(ctx, true);
    // Padding is switched off, because OpenSSL would otherwise add 1 to 16 bytes of its own. The
    // data passed through this transform must therefore total a multiple of 16 bytes.
    if (EVP_EncryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, key.data(), iv.data()) != 1 ||
        EVP_CIPHER_CTX_set_padding(ctx, 0) != 1) {
        throw CryptoError("cannot set up the AES-128-CBC encryptor");
    }
    return t;
}

CipherTransform CipherTransform::Decryptor(std::span<const uint8_t> key, std::span<const uint8_t> iv) {
    CheckSize(key, "key");
    CheckSize(iv, "initialisation vector");
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    if (ctx == nullptr) {
        throw CryptoError("cannot allocate a cipher context");
    }
    CipherTransform t(ctx, false);
    // Padding must be off here as well: with it on, the final step would look for padding bytes
    // that Encrypt does not write, and fail or cut off data.
    if (EVP_DecryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, key.data(), iv.data()) != 1 ||
        EVP_CIPHER_CTX_set_padding(ctx, 0) != 1) {
        throw CryptoError("cannot set up the AES-128-CBC decryptor");
    }
    return t;
}

// Affects calls that read the config afterwards; a call already holding its copy finishes with the
// old values.
void CompressDecompressController::Configure(const NetworkConfig& config) {
    auto& s = Settings();
    std::lock_guard lock(s.mutex);
    s.config = config;
}

std::array<uint8_t, 16> CompressDecompressController::iv() {
    return CurrentConfig().PacketIV;
}

// Starts from the configured filler, then writes the integer key into bytes 12 to 15, lowest byte
// first: 0x01020304 ends the array with 04 03 02 01. Both sides need the same filler and key to
// get the same result.
std::array<uint8_t, 16> CompressDecompressController::PacketKey(int32_t key) {
    const NetworkConfig config = CurrentConfig();
    std::array<uint8_t, 16> out{};
    std::memcpy(out.data(), config.PacketKeyFiller.data(), config.PacketKeyFiller.size());
    // Shifting the unsigned form gives the plain bit pattern for negative keys too: -1 becomes
    // four FF bytes.
    const auto k = static_cast<uint32_t>(key);
    for (int i = 0; i < 4; ++i) {
        out[12 + i] = static_cast<uint8_t>(k >> (8 * i));
    }
    return out;
}

std::vector<uint8_t> CompressDecompressController::Compress(std::span<const uint8_t> data) {
    // zlib counts the available input in an unsigned int, so a larger size would be cut short by
    // the cast below.
    if (data.size() > UINT_MAX) {
        throw DecompressError("input too large to compress");
    }
    Deflater d;
    // windowBits 15 + 16 asks zlib for a gzip wrapper instead of zlib's own.
    if (deflateInit2(&d.s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw DecompressError("cannot set up the gzip compressor");
    }
    d.open = true;
    // deflateBound gives the worst-case size for this stream's settings, so it has to follow the
    // init call. With that much room a single deflate call can finish, and anything but
    // Z_STREAM_END is an error.
    std::vector<uint8_t> out(deflateBound(&d.s, static_cast<uLong>(data.size())) + 32);
    d.s.next_in = const_cast<Bytef*>(data.data());
    d.s.avail_in = static_cast<uInt>(data.size());
    d.s.next_out = out.data();
    d.s.avail_out = static_cast<uInt>(out.size());
    if (deflate(&d.s, Z_FINISH) != Z_STREAM_END) {
        throw DecompressError("gzip compression did not finish");
    }
    // Cuts the worst-case buffer down to the bytes really written. Empty input still yields a
    // complete gzip stream with header and trailer.
    out.resize(d.s.total_out);
    return out;
}

// Inflates in pieces of 16384 bytes, since the final size is not known beforehand, and stops with
// an exception once the result would pass maxOutput.
std::vector<uint8_t> CompressDecompressController::Decompress(std::span<const uint8_t> data,
                                                              std::size_t maxOutput) {
    if (data.size() > UINT_MAX) {
        throw DecompressError("compressed input too large");
    }
    Inflater inf;
    if (inflateInit2(&inf.s, 15 + 16) != Z_OK) {
        throw DecompressError("cannot set up the gzip decompressor");
    }
    inf.open = true;
    inf.s.next_in = const_cast<Bytef*>(data.data());
    inf.s.avail_in = static_cast<uInt>(data.size());

    std::vector<uint8_t> out;
    uint8_t chunk[16384];
    // Each round offers a fresh chunk. A chunk that comes back full may mean more output is
    // waiting inside zlib, so the loop goes on even when all input is taken.
    for (;;) {
        inf.s.next_out = chunk;
        inf.s.avail_out = sizeof chunk;
        const int rc = inflate(&inf.s, Z_NO_FLUSH);
        const std::size_t produced = sizeof chunk - inf.s.avail_out;
        // Checked before appending, so the result never grows past the limit. With a limit of
        // 20000, a first piece of 16384 and a second of 3616 are accepted, and one byte more
        // throws.
        if (out.size() + produced > maxOutput) {
            throw DecompressError(
                fmt::format("gzip stream inflates beyond the limit of {} bytes; refused", maxOutput));
        }
        out.insert(out.end(), chunk, chunk + produced);
        if (rc == Z_STREAM_END) {
            return out;
        }
        if (rc != Z_OK) {
            // zlib leaves msg null for some errors, such as running out of input, and zError then
            // supplies a text for the code.
            throw DecompressError(fmt::format("gzip stream of {} bytes is damaged or truncated: {}",
                                              data.size(), inf.s.msg ? inf.s.msg : zError(rc)));
        }
        // All input taken and room left over, yet no end of stream.
        if (inf.s.avail_in == 0 && inf.s.avail_out != 0) {
            throw DecompressError(fmt::format("gzip stream of {} bytes is truncated", data.size()));
        }
    }
}

// Runs the whole buffer through the transform in one go, in the direction the transform was made
// for. The final call ends the operation, so a transform serves one message; the Encrypt and
// Decrypt functions make a new one each time.
std::vector<uint8_t> CompressDecompressController::PerformCryptography(std::span<const uint8_t> data,
                                                                       CipherTransform& transform) {
    if (transform.Context() == nullptr) {
        throw CryptoError("cipher transform was moved from");
    }
    // OpenSSL takes lengths as int, and the two blocks of headroom keep the output sizes within
    // that range as well.
    if (data.size() > static_cast<std::size_t>(INT_MAX - 2 * kBlockSize)) {
        throw CryptoError("data too large for one cipher call");
    }
    // An update call may write up to one block more than it was given, hence the spare block; the
    // resize at the end removes what was not used.
    std::vector<uint8_t> out(data.size() + kBlockSize);
    int written = 0;
    int finalWritten = 0;
    const int inLen = static_cast<int>(data.size());
    // With padding off, the final step fails if the input was not made of whole blocks, so such
    // data ends in an exception.
    if (transform.Encrypting()) {
        if (EVP_EncryptUpdate(transform.Context(), out.data(), &written, data.data(), inLen) != 1 ||
            EVP_EncryptFinal_ex(transform.Context(), out.data() + written, &finalWritten) != 1) {
            throw CryptoError(fmt::format("AES encryption of {} bytes failed", data.size()));
        }
    } else {
        if (EVP_DecryptUpdate(transform.Context(), out.data(), &written, data.data(), inLen) != 1 ||
            EVP_DecryptFinal_ex(transform.Context(), out.data() + written, &finalWritten) != 1) {
            throw CryptoError(fmt::format("AES decryption of {} bytes failed", data.size()));
        }
    }
    out.resize(static_cast<std::size_t>(written + finalWritten));
    return out;
}

std::vector<uint8_t> CompressDecompressController::Encrypt(std::span<const uint8_t> data,
                                                           std::span<const uint8_t> key,
                                                           std::span<const uint8_t> ivBytes) {
    CipherTransform t = CipherTransform::Encryptor(key, ivBytes);
    // Rounds up to whole blocks: 20 bytes become (20 + 15) / 16 * 16 = 32, with 12 zero bytes at
    // the end. Sizes of 0 and 16 stay as they are and need no copy.
    const std::size_t padded = (data.size() + kBlockSize - 1) / kBlockSize * kBlockSize;
    if (padded == data.size()) {
        return PerformCryptography(data, t);
    }
    std::vector<uint8_t> plain(padded, 0);
    std::memcpy(plain.data(), data.data(), data.size());
    return PerformCryptography(plain, t);
}

std::vector<uint8_t> CompressDecompressController::Decrypt(std::span<const uint8_t> data,
                                                           std::span<const uint8_t> key,
                                                           std::span<const uint8_t> ivBytes) {
    // Tested up front so that a wrong length is reported as such: 32 bytes pass, 20 are refused.
    if (data.size() % kBlockSize != 0) {
        throw CryptoError(
            fmt::format("cipher text of {} bytes is not a multiple of {}", data.size(), kBlockSize));
    }
    CipherTransform t = CipherTransform::Decryptor(key, ivBytes);
    return PerformCryptography(data, t);
}

// Uses the same configured vector for each packet; only the last four key bytes vary with the
// integer key.
std::vector<uint8_t> CompressDecompressController::Encrypt(std::span<const uint8_t> data, int32_t key) {
    const auto packetKey = PacketKey(key);
    return Encrypt(data, packetKey, iv());
}

// Undoes the matching Encrypt when the integer key and the shared config are the same, with the
// zero fill still at the end of the result.
std::vector<uint8_t> CompressDecompressController::Decrypt(std::span<const uint8_t> data, int32_t key) {
    const auto packetKey = PacketKey(key);
    return Decrypt(data, packetKey, iv());
}

}  // namespace vnet
