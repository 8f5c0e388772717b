// The byte substitution that content files are stored under, and a pair of
// AES-128 helpers keyed by a prefix joined with the key piece the version
// server hands out. The tables come from the version reply's pairs.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class CipherError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ContentCipher {
public:
    using Table = std::array<std::uint8_t, 256>;

    // Enters each (stored, plain) pair into the tables on top of what they
    // hold. The result must be a full permutation of the 256 byte values with
    // the encode table its inverse; otherwise CipherError is thrown and the
    // tables are left as they were. An odd trailing byte is refused too.
    static void BuildTables(const std::vector<std::uint8_t>& pairs);

    // In-place mappings. Throw CipherError before the tables are built, so
    // that nothing is silently mapped to zeros.
    static void Decode(std::uint8_t* bytes, std::size_t size);
    static void Decode(std::vector<std::uint8_t>& bytes) { Decode(bytes.data(), bytes.size()); }
    // Decodes [start, min(end, size)); nothing when start is not below that bound.
    static void DecodeRange(std::vector<std::uint8_t>& bytes, std::size_t start, std::size_t end);
    static void Encode(std::uint8_t* bytes, std::size_t size);
    static void Encode(std::vector<std::uint8_t>& bytes) { Encode(bytes.data(), bytes.size()); }

    static bool TablesReady() { return tablesReady_; }
    static const Table& DecodeTable() { return decodeTable_; }
    static const Table& EncodeTable() { return encodeTable_; }

    // The second half of the AES key, from the version reply. No key is built in.
    static void SetKeySuffix(std::string suffix);

    // AES-128-CBC with zero padding; key = keyPrefix + key suffix (16 bytes in
    // all, else CipherError). Decrypt needs whole blocks and keeps the padding.
    static std::vector<std::uint8_t> Encrypt(const std::vector<std::uint8_t>& bytes,
                                             std::string_view keyPrefix);
    static std::vector<std::uint8_t> Decrypt(const std::vector<std::uint8_t>& bytes,
                                             std::string_view keyPrefix);

    // Back to the state at program start (tables of zeros, not ready, no suffix).
    static void Reset();

    // Pairs from text: whitespace-separated two-digit hex bytes, '#' to the end
    // of a line is a comment. Throws CipherError for anything else.
    static std::vector<std::uint8_t> ParsePairsText(std::string_view text);

private:
    static inline Table decodeTable_{};
    static inline Table encodeTable_{};
    static inline bool tablesReady_ = false;
    static inline std::string keySuffix_;
};

}  // namespace game
