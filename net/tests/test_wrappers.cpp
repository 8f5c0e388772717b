// gzip and AES wrappers: known answers, padding, round trips, refusal of
// damaged or oversized input, and the shared settings file.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "net/CompressDecompressController.h"
#include "net/NetworkConfig.h"
#include "net/PacketReader.h"
#include "net/PacketWrappers.h"
#include "net/PacketWriter.h"
#include "net/Packets.h"

namespace vnet {
namespace {

using Bytes = std::vector<uint8_t>;
using CDC = CompressDecompressController;

// Reads two digits per byte, so "2b7e" gives 0x2b and 0x7e. A single digit left at the end is
// ignored.
Bytes FromHex(const std::string& hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return out;
}

// Puts the shipped settings back after a test that swaps them.
class SettingsGuard {
public:
    // The settings to restore are loaded from the configuration and not read from the wrapper
    // class, which keeps them as shared state.
    SettingsGuard() : saved_(NetworkConfig::Load()) {}
    // Runs on each way out of the test, including a failed assertion, so later tests encrypt with
    // the loaded settings again.
    ~SettingsGuard() { CDC::Configure(saved_); }

private:
    NetworkConfig saved_;
};

// Sixteen bytes in give sixteen out, so a full block gets no padding block added.
TEST(Aes, KnownAnswerCbc) {
    // The first block of the AES-128-CBC example vectors.
    const Bytes key = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
    const Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
    const Bytes plain = FromHex("6bc1bee22e409f96e93d7e117393172a");
    const Bytes cipher = CDC::Encrypt(plain, key, iv);
    EXPECT_EQ(cipher, FromHex("7649abac8119b246cee98e9b12e9197d"));
    EXPECT_EQ(CDC::Decrypt(cipher, key, iv), plain);
}

TEST(Aes, ZeroPaddingToWholeBlocks) {
    struct Case {
        std::size_t plain;
        std::size_t cipher;
    };
    // Sizes are rounded up to the next multiple of 16: 17 becomes 32, while 0, 16 and 32 stay as
    // they are.
    const Case cases[] = {{0, 0}, {1, 16}, {2, 16}, {15, 16}, {16, 16}, {17, 32}, {32, 32}, {33, 48}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plain);
        Bytes plain(c.plain);
        for (std::size_t i = 0; i < plain.size(); ++i) {
            // Data bytes start at 1, so none of them is zero and the padding can be told apart
            // from the data.
            plain[i] = static_cast<uint8_t>(i + 1);
        }
        const Bytes cipher = CDC::Encrypt(plain, 123456);
        EXPECT_EQ(cipher.size(), c.cipher);
        Bytes expected = plain;
        // Decryption does not know the original length, so the caller gets the padded size and
        // must find the real end itself.
        expected.resize(c.cipher, 0);
        EXPECT_EQ(CDC::Decrypt(cipher, 123456), expected) << "decryption keeps the zeros";
    }
}

// Equal input and key number give equal output, so the result has no random part. A key number one
// higher must already change it.
TEST(Aes, KeyNumberChangesCipherText) {
    const Bytes payload{0x15, 0x00, 1, 2, 3};
    EXPECT_EQ(CDC::Encrypt(payload, 100000), CDC::Encrypt(payload, 100000));
    EXPECT_NE(CDC::Encrypt(payload, 100000), CDC::Encrypt(payload, 100001));
}

// Encrypted data must be a multiple of 16 bytes, in both the explicit key form and the key number
// form. Key and vector must each be exactly 16 bytes long.
TEST(Aes, BadInputIsRefused) {
    const Bytes key(16, 1), iv(16, 2);
    EXPECT_THROW(CDC::Decrypt(Bytes(15), key, iv), CryptoError);
    EXPECT_THROW(CDC::Decrypt(Bytes(17), 5), CryptoError);
    EXPECT_THROW(CDC::Encrypt(Bytes(16), Bytes(15), iv), CryptoError);
    EXPECT_THROW(CDC::Encrypt(Bytes(16), key, Bytes(8)), CryptoError);
}

TEST(Aes, PacketKeyIsFillerThenKeyNumber) {
    SettingsGuard guard;
    NetworkConfig config;
    // Distinct filler values make the position of each byte visible in the built key.
    for (std::size_t i = 0; i < config.PacketKeyFiller.size(); ++i) {
        config.PacketKeyFiller[i] = static_cast<uint8_t>(0xA0 + i);
    }
    config.PacketIV.fill(0x77);
    // Replaces settings shared by the whole process, which is why the guard is created before
    // anything else in this test.
    CDC::Configure(config);
    const auto key = CDC::PacketKey(0x01020304);
    // The 12 filler bytes a0 to ab come first, then the key number with its low byte first, so
    // 0x01020304 ends the key as 04 03 02 01.
    EXPECT_EQ(Bytes(key.begin(), key.end()), FromHex("a0a1a2a3a4a5a6a7a8a9aaab04030201"));
    EXPECT_EQ(CDC::iv()[15], 0x77);
    // The int form is the byte form with the built key and the shared vector.
    const Bytes data{1, 2, 3};
    EXPECT_EQ(CDC::Encrypt(data, 0x01020304), CDC::Encrypt(data, key, Bytes(16, 0x77)));
}

TEST(Aes, PerformCryptographyStreamsThroughOneTransform) {
    const Bytes key(16, 3), iv(16, 4);
    // Three whole blocks, so running the transform must also chain from block to block to match
    // the one-call form.
    Bytes plain(48, 9);
    CipherTransform enc = CipherTransform::Encryptor(key, iv);
    EXPECT_EQ(CDC::PerformCryptography(plain, enc), CDC::Encrypt(plain, key, iv));
}

// The wrapper holds its opcode, the key number, the encrypted size and the data. Two bytes of
// payload are encrypted as 16, and the size field gives 16, not 2.
TEST(EncryptedWrapper, TwoBytePayloadArrivesWithZeroTail) {
    const Bytes inner{0x15, 0x00};
    const Bytes wrapper = PacketWrappers::EncryptPayload(inner, 654321);
    PacketReader r(wrapper, true);
    EXPECT_EQ(r.Opcode(), Packets::UNK_2);
    EXPECT_EQ(r.ReadInt(), 654321);
    EXPECT_EQ(r.ReadInt(), 16);
    EXPECT_EQ(r.Remaining(), 16u);

    const Bytes plain = PacketWrappers::DecryptPayload(wrapper);
    PacketReader innerReader(plain, true);
    EXPECT_EQ(innerReader.Opcode(), 0x15);
    // The opcode takes 2 of the 16 bytes. The other 14 are zeros the sender never wrote, so a
    // packet handler must put up with such a tail.
    EXPECT_EQ(innerReader.Remaining(), 14u);
    EXPECT_EQ(innerReader.ReadBytes(14), Bytes(14, 0));
}

TEST(EncryptedWrapper, ThirtyTwoBytesNeedNoExtraBlock) {
    const Bytes inner(32, 0x42);
    const Bytes wrapper = PacketWrappers::EncryptPayload(inner, 100000);
    EXPECT_EQ(wrapper.size(), 2u + 4 + 4 + 32);
    EXPECT_EQ(PacketWrappers::DecryptPayload(wrapper), inner);
}

// Each row breaks one rule: the key number is absent, the size is negative, it exceeds the data
// present, it is no multiple of 16, or the opcode is a different one. All have to surface as
// ProtocolError.
TEST(EncryptedWrapper, BadCountsAreProtocolErrors) {
    struct Case {
        const char* name;
        Bytes wrapper;
    };
    const Case cases[] = {
        {"NoKey", {0xE0, 0x79}},
        {"NegativeSize", {0xE0, 0x79, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"SizeBeyondData", {0xE0, 0x79, 1, 0, 0, 0, 32, 0, 0, 0, 1, 2, 3}},
        {"NotABlockMultiple", {0xE0, 0x79, 1, 0, 0, 0, 3, 0, 0, 0, 1, 2, 3}},
        {"OtherOpcode", {0x01, 0x00, 1, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(PacketWrappers::DecryptPayload(c.wrapper), ProtocolError);
    }
}

Bytes Frames(std::initializer_list<Bytes> payloads) {
    Bytes out;
    for (const auto& p : payloads) {
        const Bytes f = Packet::Frame(p);
        out.insert(out.end(), f.begin(), f.end());
    }
    return out;
}

// The span is only a view, so each payload is copied before the callback returns. Returning true
// asks for the next frame.
std::vector<Bytes> Unbundle(const Bytes& wrapper) {
    std::vector<Bytes> got;
    PacketWrappers::DecompressFrames(wrapper, [&](std::span<const uint8_t> p) {
        got.emplace_back(p.begin(), p.end());
        return true;
    });
    return got;
}

TEST(CompressedWrapper, DeliversWholeFramesInOrder) {
    const Bytes a{1, 0, 5, 0, 0, 0}, b{2, 0}, c{3, 0, 'x'};
    const Bytes wrapper = PacketWrappers::CompressFrames(Frames({a, b, c}));
    EXPECT_EQ(Unbundle(wrapper), (std::vector<Bytes>{a, b, c}));
}

TEST(CompressedWrapper, StopsAtFirstDamagedFrame) {
    const Bytes a{1, 0, 5, 0, 0, 0}, b{2, 0, 9}, c{3, 0};
    struct Case {
        const char* name;
        // The damage is done before compression, so the gzip checksum still matches and only the
        // frame checks can notice it.
        std::size_t damageAt;  // byte of the second frame to flip
        std::size_t expected;
    };
    const Bytes whole = Frames({a, b, c});
    // A frame adds 6 bytes to its payload: header, length and footer. With 6 bytes in a, the
    // second frame starts at offset 12.
    const std::size_t second = a.size() + 6;
    const Case cases[] = {
        {"Header", second + 0, 1},
        {"Footer", second + 4 + b.size() + 1, 1},
        {"LengthTooLong", second + 2, 1},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        Bytes damaged = whole;
        // Flipping turns the low length byte from 3 into 89, more than is left. The third frame is
        // intact but must not be delivered either, as its start can no longer be trusted.
        damaged[tc.damageAt] ^= 0x5A;
        const auto got = Unbundle(PacketWrappers::CompressFrames(damaged));
        ASSERT_EQ(got.size(), tc.expected);
        EXPECT_EQ(got[0], a);
    }
    Bytes cut = whole;
    // One missing footer byte makes the last frame incomplete, while the two before it still
    // arrive.
    cut.resize(whole.size() - 1);
    EXPECT_EQ(Unbundle(PacketWrappers::CompressFrames(cut)).size(), 2u)
        << "an incomplete last frame is dropped";
}

TEST(Gzip, RoundTripAndRealGzipHeader) {
    Bytes data(20000);
    for (std::size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<uint8_t>((i * 7) % 251);
    }
    const Bytes gz = CDC::Compress(data);
    // A gzip stream has a 10-byte header and an 8-byte trailer, so it cannot be shorter than 18
    // bytes. It begins with 1F 8B.
    ASSERT_GE(gz.size(), 18u);
    EXPECT_EQ(gz[0], 0x1F);
    EXPECT_EQ(gz[1], 0x8B);
    EXPECT_EQ(CDC::Decompress(gz), data);
    EXPECT_EQ(CDC::Decompress(CDC::Compress(Bytes{})), Bytes{});
}

TEST(Gzip, BombIsRefused) {
    // Megabytes of zeros shrink to a few kilobytes; inflating must stop at the cap.
    const Bytes zeros(CDC::kMaxDecompressedBytes + 1, 0);
    const Bytes bomb = CDC::Compress(zeros);
    ASSERT_LT(bomb.size(), 65535u) << "fits in one frame, as an attacker would send it";
    EXPECT_THROW(CDC::Decompress(bomb), DecompressError);
    // The cap itself is allowed: 1000 bytes pass a limit of 1000, and 1001 are refused.
    EXPECT_EQ(CDC::Decompress(CDC::Compress(Bytes(1000, 0)), 1000).size(), 1000u);
    EXPECT_THROW(CDC::Decompress(CDC::Compress(Bytes(1001, 0)), 1000), DecompressError);
}

TEST(Gzip, DamagedStreamsAreErrors) {
    const Bytes gz = CDC::Compress(Bytes(5000, 'q'));
    Bytes truncated(gz.begin(), gz.begin() + static_cast<std::ptrdiff_t>(gz.size() / 2));
    Bytes flipped = gz;
    flipped[gz.size() / 2] ^= 0xFF;
    Bytes badCrc = gz;
    // The trailer is a 4-byte checksum followed by a 4-byte length, so the sixth byte from the end
    // is in the checksum. The data inflates normally and only the final comparison fails.
    badCrc[gz.size() - 6] ^= 0x01;
    const Bytes cases[] = {Bytes{}, Bytes{1, 2, 3}, truncated, flipped, badCrc};
    for (const auto& c : cases) {
        EXPECT_THROW(CDC::Decompress(c), DecompressError);
    }
}

TEST(Config, ShippedFileLoads) {
    const auto path = std::filesystem::path(VC_SOURCE_DIR) / "config" / "network.json";
    const NetworkConfig config = NetworkConfig::Load(path);
    EXPECT_NE(config.PacketKeyFiller, decltype(config.PacketKeyFiller){});
    EXPECT_NE(config.PacketIV, decltype(config.PacketIV){});
}

// The filler needs 24 digits for its 12 bytes. Positions in the message count from zero, so a
// wrong last digit is reported at 23.
TEST(Config, ParseErrorsNameTheProblem) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    const Case cases[] = {
        {"not json", "not valid JSON"},
        {"[1]", "JSON object"},
        {R"({"PacketIV":"00112233445566778899aabbccddeeff"})", "missing key \"PacketKeyFiller\""},
        {R"({"PacketKeyFiller":"00112233445566778899aabb"})", "missing key \"PacketIV\""},
        {R"({"PacketKeyFiller":"0011","PacketIV":"00112233445566778899aabbccddeeff"})",
         "24 hex digits, found 4"},
        {R"({"PacketKeyFiller":"00112233445566778899aabx","PacketIV":"00112233445566778899aabbccddeeff"})",
         "not a hex digit at position 23"},
        {R"({"PacketKeyFiller":12,"PacketIV":"00112233445566778899aabbccddeeff"})", "must be a string"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            NetworkConfig::Parse(c.json, "test.json");
            // Reached only if Parse accepted the text. An exception of another type is not caught
            // here and fails the test as well.
            FAIL() << "expected ConfigError";
        } catch (const ConfigError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
            // The second argument of Parse names the source and has to appear in the message, so a
            // user can tell which file to correct.
            EXPECT_NE(std::string(e.what()).find("test.json"), std::string::npos) << e.what();
        }
    }
    const NetworkConfig ok = NetworkConfig::Parse(
        R"({"PacketKeyFiller":"00112233445566778899AABB","PacketIV":"ffeeddccbbaa99887766554433221100"})",
        "x");
    // Digits are accepted in either case. Index 11 is the last filler byte, so the whole string
    // was read.
    EXPECT_EQ(ok.PacketKeyFiller[11], 0xBB);
    EXPECT_EQ(ok.PacketIV[0], 0xFF);
}

TEST(Config, LocateOrder) {
    // The process number in the folder name keeps test runs at the same time apart.
    const auto dir = std::filesystem::temp_directory_path() / ("vnet-config-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "n.json";
    std::ofstream(file)
        << R"({"PacketKeyFiller":"000000000000000000000001","PacketIV":"00000000000000000000000000000002"})";

    // A path given explicitly must exist, and no other place is searched in its stead.
    EXPECT_THROW(NetworkConfig::Locate(dir / "missing.json"), ConfigError);
    EXPECT_EQ(NetworkConfig::Locate(file), file);

    ::setenv(NetworkConfig::kEnvVariable, file.c_str(), 1);
    EXPECT_EQ(NetworkConfig::Locate(), file);
    // Load without a path goes through the same lookup, shown by the value 2 that this file has in
    // its last vector byte.
    EXPECT_EQ(NetworkConfig::Load().PacketIV[15], 2);
    ::setenv(NetworkConfig::kEnvVariable, (dir / "missing.json").c_str(), 1);
    EXPECT_THROW(NetworkConfig::Locate(), ConfigError) << "a variable naming a missing file is not ignored";
    ::unsetenv(NetworkConfig::kEnvVariable);
    // The variable has to be removed first, because a set one takes precedence over the fallback.
    EXPECT_NO_THROW(NetworkConfig::Locate()) << "falls back to the source tree's config folder";
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vnet
