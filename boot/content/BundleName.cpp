/*
 * Folds a key to lower-case ASCII and spells its MD5 digest in hex, so keys that differ only in
 * the case of A-Z lead to the same file.
 */
#include "boot/content/BundleName.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace game {

std::string BundleHashName(std::string_view key) {
    std::string ascii;
    ascii.reserve(key.size());
    for (std::size_t i = 0; i < key.size(); ++i) {
        auto c = static_cast<unsigned char>(key[i]);
        if (c < 0x80) {
            ascii.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c));
            continue;
        }
        // One '?' per character: skip the continuation bytes of a UTF-8 sequence.
        ascii.push_back('?');
        // The mask 0xC0 keeps the top two bits, and 10xxxxxx marks a continuation byte: C3 A9
        // gives one '?', not two. Two keys that differ only in such characters therefore get the
        // same name.
        while (i + 1 < key.size() && (static_cast<unsigned char>(key[i + 1]) & 0xC0) == 0x80) {
            ++i;
        }
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(ascii.data(), ascii.size(), digest, &length, EVP_md5(), nullptr) != 1 || length != 16) {
        throw std::runtime_error("MD5 digest failed");
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(32);
    for (unsigned int i = 0; i < length; ++i) {
        // High nibble first: the byte 0x3A gives '3', then 'A'.
        out.push_back(kHex[digest[i] >> 4]);
        out.push_back(kHex[digest[i] & 0x0F]);
    }
    return out;
}

std::string BundleFileName(std::string_view key) {
    return BundleHashName(key) + ".v";
}

}  // namespace game
