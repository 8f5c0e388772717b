// gzip and AES-128-CBC (zero padding) transforms behind the two wrapper
// opcodes: UNK_1 carries a gzip run of whole frames, UNK_2 one payload
// encrypted under a key built from a per-packet number. Stateless apart
// from the shared settings, so any thread may call it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "net/NetworkConfig.h"
#include "net/PacketErrors.h"

struct evp_cipher_ctx_st;

namespace vnet {

// A gzip stream that does not inflate, or inflates beyond the cap.
class DecompressError : public ProtocolError {
public:
    using ProtocolError::ProtocolError;
};

// Cipher text of a bad length, a wrong key size, or a failing cipher call.
class CryptoError : public ProtocolError {
public:
    using ProtocolError::ProtocolError;
};

// One prepared AES-128-CBC encryptor or decryptor without padding.
class CipherTransform {
public:
    static CipherTransform Encryptor(std::span<const uint8_t> key, std::span<const uint8_t> iv);
    static CipherTransform Decryptor(std::span<const uint8_t> key, std::span<const uint8_t> iv);

    CipherTransform(CipherTransform&&) noexcept;
    CipherTransform& operator=(CipherTransform&&) noexcept;
    ~CipherTransform();

    evp_cipher_ctx_st* Context() const { return ctx_; }
    bool Encrypting() const { return encrypt_; }

private:
    CipherTransform(evp_cipher_ctx_st* ctx, bool encrypt) : ctx_(ctx), encrypt_(encrypt) {}
    evp_cipher_ctx_st* ctx_;
    bool encrypt_;
};

class CompressDecompressController {
public:
    static constexpr std::size_t kBlockSize = 16;
    // Largest output one compressed wrapper may inflate to. A bundle holds
    // whole frames of at most 64 KiB each; 4 MiB leaves room for a large
    // batch while a hostile stream cannot exhaust memory.
    static constexpr std::size_t kMaxDecompressedBytes = 4u << 20;

    // Replaces the shared filler and vector. Without a call, the first use
    // loads them through NetworkConfig::Load() (ConfigError when it fails).
    static void Configure(const NetworkConfig& config);
    static std::array<uint8_t, 16> iv();
    // Filler bytes, then the key number little-endian.
    static std::array<uint8_t, 16> PacketKey(int32_t key);

    static std::vector<uint8_t> Compress(std::span<const uint8_t> data);
    // Throws DecompressError for a damaged or truncated stream and for output
    // beyond maxOutput.
    static std::vector<uint8_t> Decompress(std::span<const uint8_t> data,
                                           std::size_t maxOutput = kMaxDecompressedBytes);

    // Zero-pads to a multiple of 16; decryption keeps the zeros.
    static std::vector<uint8_t> Encrypt(std::span<const uint8_t> data, int32_t key);
    static std::vector<uint8_t> Decrypt(std::span<const uint8_t> data, int32_t key);
    static std::vector<uint8_t> Encrypt(std::span<const uint8_t> data, std::span<const uint8_t> key,
                                        std::span<const uint8_t> ivBytes);
    static std::vector<uint8_t> Decrypt(std::span<const uint8_t> data, std::span<const uint8_t> key,
                                        std::span<const uint8_t> ivBytes);
    // Runs data through the transform and flushes the final block.
    static std::vector<uint8_t> PerformCryptography(std::span<const uint8_t> data,
                                                    CipherTransform& transform);
};

}  // namespace vnet
