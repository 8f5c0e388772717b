/*
 * Keeps named secrets for the player, either in memory or in an encrypted vault file with its key
 * in a second file beside it. The file store caches nothing: each read loads, decrypts and parses
 * the whole vault, and each change writes all of it again, under one mutex. On loading, problems
 * with the files are logged and give an empty set, while failures to write throw
 * CredentialStoreError. The vault is a marker, a nonce, the ciphertext and a tag, in that order,
 * and Seal and Open must agree on this layout.
 */
#include "platform/CredentialStore.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/Log.h"
#include "engine/Paths.h"

namespace platform {
namespace {

constexpr std::size_t KeySize = 32;
constexpr std::size_t NonceSize = 12;
constexpr std::size_t TagSize = 16;
constexpr char Magic[] = {'V', 'C', 'V', '1'};
constexpr std::size_t MagicSize = sizeof(Magic);

// Wipes secrets from memory when they go out of scope.
struct SecretBytes {
    std::vector<unsigned char> data;
    ~SecretBytes() {
        if (!data.empty())
            OPENSSL_cleanse(data.data(), data.size());
    }
};

// Owns the descriptor and closes it on every way out, exceptions included. Do not copy one: both
// copies would close the same descriptor.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0)
            ::close(fd);
    }
};

std::string ErrnoText() {
    return std::strerror(errno);
}

// A write may take fewer bytes than offered, so it goes on from where the last one stopped and
// retries when a signal interrupts it. On failure errno is still set for the caller's message.
bool WriteAll(int fd, const unsigned char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Fails as soon as the content would exceed the limit; exactly the limit is accepted. What was
// read until then stays in the output, so callers must go by the result.
bool ReadAll(int fd, std::vector<unsigned char>& out, std::size_t limit) {
    unsigned char buffer[4096];
    while (true) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return true;
        if (out.size() + static_cast<std::size_t>(n) > limit)
            return false;
        out.insert(out.end(), buffer, buffer + n);
    }
}

// Opens a file of ours for reading; refuses links and anything that is not a regular file of this user.
int OpenPrivateForRead(const std::filesystem::path& path, bool& missing) {
    missing = false;
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        missing = errno == ENOENT;
        if (!missing)
            engine::Log::Error("Credential store: cannot open " + path.filename().string() + ": " +
                               ErrnoText());
        return -1;
    }
    struct stat st {};
    // Checks the opened descriptor and not the path, so the answer holds for the very file that
    // will be read, even if the name is moved to another one meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        engine::Log::Error("Credential store: " + path.filename().string() +
                           " is not a private file of this user");
        ::close(fd);
        return -1;
    }
    // The mask covers the rights of group and others: 0644 leaves 044 and is cut down to 0600,
    // while 0600 leaves 0 and passes.
    if ((st.st_mode & 077) != 0) {
        engine::Log::Warning("Credential store: " + path.filename().string() +
                             " was readable by others; restricting it");
        ::fchmod(fd, S_IRUSR | S_IWUSR);
    }
    return fd;
}

// Readers see either the old content or the complete new one. The temporary file lies in the same
// folder, as rename cannot cross file systems, and it is synced before the rename so that the
// final name does not point to data not yet on disk.
void WritePrivateFileAtomically(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    ::unlink(tmp.c_str());
    // O_EXCL refuses an existing name, so a file left by an interrupted run has to be unlinked
    // first. The mode is set at creation, leaving no moment in which others could read the file.
    Fd out{::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR)};
    if (out.fd < 0)
        throw CredentialStoreError("cannot create " + tmp.filename().string() + ": " + ErrnoText());
    if (!WriteAll(out.fd, bytes.data(), bytes.size()) || ::fsync(out.fd) != 0) {
        // Taken before unlink, which could overwrite errno.
        std::string reason = ErrnoText();
        ::unlink(tmp.c_str());
        throw CredentialStoreError("cannot write " + tmp.filename().string() + ": " + reason);
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        std::string reason = ErrnoText();
        ::unlink(tmp.c_str());
        throw CredentialStoreError("cannot replace " + path.filename().string() + ": " + reason);
    }
}

// Only a folder created here is restricted to its owner; one that already exists keeps its
// permissions.
void EnsureFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec))
        return;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        throw CredentialStoreError("cannot create the data folder: " + ec.message());
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
}

// Reads the key, or makes a new one when asked to and none exists yet.
bool LoadKey(const std::filesystem::path& path, bool create, SecretBytes& key) {
    bool missing = false;
    Fd in{OpenPrivateForRead(path, missing)};
    if (in.fd >= 0) {
        // Asking for one byte more than a key exposes a file that is too long: 33 bytes are read
        // in full and fail the size check, and more fail in ReadAll.
        if (!ReadAll(in.fd, key.data, KeySize + 1) || key.data.size() != KeySize) {
            engine::Log::Error("Credential store: the key file is damaged");
            return false;
        }
        return true;
    }
    if (!missing || !create)
        return false;

    key.data.resize(KeySize);
    if (RAND_bytes(key.data.data(), static_cast<int>(KeySize)) != 1) {
        throw CredentialStoreError("no random source for a new key");
    }
    Fd out{::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR)};
    if (out.fd < 0)
        throw CredentialStoreError("cannot create the key file: " + ErrnoText());
    if (!WriteAll(out.fd, key.data.data(), key.data.size()) || ::fsync(out.fd) != 0) {
        // The unfinished file is removed, or the next start would find it and report a damaged
        // key.
        std::string reason = ErrnoText();
        ::unlink(path.c_str());
        throw CredentialStoreError("cannot write the key file: " + reason);
    }
    return true;
}

// Low byte first whatever the machine, as ReadU32 expects: 300 is stored as 2C 01 00 00.
void AppendU32(std::vector<unsigned char>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// Requires pos to be no greater than the size, or the unsigned subtraction would wrap. It holds
// because pos moves only after the bytes have been found to be there.
bool ReadU32(const std::vector<unsigned char>& in, std::size_t& pos, std::uint32_t& value) {
    if (in.size() - pos < 4)
        return false;
    value = 0;
    for (int i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(in[pos + i]) << (8 * i);
    pos += 4;
    return true;
}

bool ReadText(const std::vector<unsigned char>& in, std::size_t& pos, std::string& text) {
    std::uint32_t size = 0;
    // Compares the length with what remains instead of adding it to pos, so a huge stored length
    // cannot overflow the check.
    if (!ReadU32(in, pos, size) || in.size() - pos < size)
        return false;
    text.assign(reinterpret_cast<const char*>(in.data() + pos), size);
    pos += size;
    return true;
}

// Writes each name and value as a four-byte length and its bytes, with no entry count. Name "a"
// with value "bc" takes 4 + 1 + 4 + 2 = 11 bytes. No character needs escaping.
void Serialise(const std::map<std::string, std::string>& entries, SecretBytes& out) {
    for (const auto& [name, value] : entries) {
        AppendU32(out.data, static_cast<std::uint32_t>(name.size()));
        out.data.insert(out.data.end(), name.begin(), name.end());
        AppendU32(out.data, static_cast<std::uint32_t>(value.size()));
        out.data.insert(out.data.end(), value.begin(), value.end());
    }
}

// Must end exactly at the last byte; a cut-off entry gives false and leaves the earlier ones in
// the map, which the caller has to clear. Empty input is valid and has no entries.
bool Parse(const std::vector<unsigned char>& in, std::map<std::string, std::string>& entries) {
    std::size_t pos = 0;
    while (pos < in.size()) {
        std::string name;
        std::string value;
        if (!ReadText(in, pos, name) || !ReadText(in, pos, value))
            return false;
        entries[std::move(name)] = std::move(value);
    }
    return true;
}

// The result is 32 bytes longer than the plain text: 4 for the marker, 12 for the nonce and 16 for
// the tag, so 11 bytes become 43.
std::vector<unsigned char> Seal(const SecretBytes& key, const SecretBytes& plain) {
    std::vector<unsigned char> out(Magic, Magic + MagicSize);
    out.resize(MagicSize + NonceSize + plain.data.size() + TagSize);
    unsigned char* nonce = out.data() + MagicSize;
    unsigned char* cipher = nonce + NonceSize;
    // A new nonce is drawn for each save, since the same key is used again and GCM must not repeat
    // a nonce under one key.
    if (RAND_bytes(nonce, static_cast<int>(NonceSize)) != 1)
        throw CredentialStoreError("no random source");

    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        EVP_CIPHER_CTX_free);
    int len = 0;
    // The update without an output buffer feeds in the marker as additional data: it stays
    // readable but is covered by the tag. The tag can be fetched only after the final call.
    bool ok = ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data.data(), nonce) == 1 &&
              EVP_EncryptUpdate(ctx.get(), nullptr, &len, out.data(), static_cast<int>(MagicSize)) == 1 &&
              EVP_EncryptUpdate(ctx.get(), cipher, &len, plain.data.data(),
                                static_cast<int>(plain.data.size())) == 1 &&
              EVP_EncryptFinal_ex(ctx.get(), cipher + len, &len) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(TagSize),
                                  cipher + plain.data.size()) == 1;
    if (!ok)
        throw CredentialStoreError("encryption failed");
    return out;
}

// Reverses Seal. The plain text counts only if this returns true, because the tag is compared in
// the final call, after the bytes have been decrypted; a wrong key or a changed byte shows up
// there.
bool Open(const SecretBytes& key, const std::vector<unsigned char>& sealed, SecretBytes& plain) {
    // Also keeps the subtraction below from wrapping. Exactly 32 bytes is the smallest vault and
    // holds no ciphertext.
    if (sealed.size() < MagicSize + NonceSize + TagSize)
        return false;
    if (std::memcmp(sealed.data(), Magic, MagicSize) != 0)
        return false;
    const unsigned char* nonce = sealed.data() + MagicSize;
    const unsigned char* cipher = nonce + NonceSize;
    std::size_t cipherSize = sealed.size() - MagicSize - NonceSize - TagSize;
    std::array<unsigned char, TagSize> tag{};
    std::memcpy(tag.data(), cipher + cipherSize, TagSize);
    plain.data.resize(cipherSize + 16);

    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        EVP_CIPHER_CTX_free);
    int len = 0;
    int total = 0;
    bool ok =
        ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data.data(), nonce) == 1 &&
        EVP_DecryptUpdate(ctx.get(), nullptr, &len, sealed.data(), static_cast<int>(MagicSize)) == 1 &&
        EVP_DecryptUpdate(ctx.get(), plain.data.data(), &len, cipher, static_cast<int>(cipherSize)) == 1;
    total = len;
    ok = ok &&
         EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(TagSize), tag.data()) == 1 &&
         EVP_DecryptFinal_ex(ctx.get(), plain.data.data() + total, &len) == 1;
    if (!ok)
        return false;
    plain.data.resize(static_cast<std::size_t>(total + len));
    return true;
}

// Stays empty until Current is first called, so a store installed before that means no file store
// is ever created for it to replace.
std::unique_ptr<ICredentialStore>& Slot() {
    static std::unique_ptr<ICredentialStore> store;
    return store;
}

}  // namespace

std::optional<std::string> MemoryCredentialStore::Read(const std::string& name) {
    auto it = _entries.find(name);
    if (it == _entries.end())
        return std::nullopt;
    return it->second;
}

void MemoryCredentialStore::Write(const std::string& name, const std::string& secret) {
    _entries[name] = secret;
}

void MemoryCredentialStore::Remove(const std::string& name) {
    _entries.erase(name);
}

void MemoryCredentialStore::RemoveAll() {
    _entries.clear();
}

FileCredentialStore::FileCredentialStore() = default;

FileCredentialStore::FileCredentialStore(std::filesystem::path folder) : _folder(std::move(folder)) {}

std::filesystem::path FileCredentialStore::Folder() const {
    // Looked up on each call, so a store made without a folder follows the engine's data folder.
    return _folder.empty() ? engine::Paths::DataFolder() : _folder;
}

FileCredentialStore::~FileCredentialStore() = default;

// Gives an empty map for a missing, unreadable or damaged vault, so to callers these look like
// nothing being stored. A missing vault is the normal first start and is not logged.
std::map<std::string, std::string> FileCredentialStore::LoadEntries() {
    std::map<std::string, std::string> entries;
    bool missing = false;
    Fd in{OpenPrivateForRead(VaultPath(), missing)};
    if (in.fd < 0)
        return entries;
    std::vector<unsigned char> sealed;
    // The vault may be at most 1 << 20 bytes, that is 1 MiB.
    if (!ReadAll(in.fd, sealed, 1 << 20)) {
        engine::Log::Error("Credential store: the vault cannot be read");
        return entries;
    }
    SecretBytes key;
    SecretBytes plain;
    // Create is off: a new key could not open an existing vault. The order matters, as each step
    // needs the output of the one before.
    if (!LoadKey(KeyPath(), false, key) || !Open(key, sealed, plain) || !Parse(plain.data, entries)) {
        // Without its key a vault is useless; it is replaced at the next write.
        engine::Log::Error("Credential store: the vault cannot be opened; remembered secrets are lost");
        entries.clear();
    }
    return entries;
}

void FileCredentialStore::SaveEntries(const std::map<std::string, std::string>& entries) {
    // With nothing left to keep, the vault is deleted and not written empty. The key file stays
    // and serves the next write.
    if (entries.empty()) {
        ::unlink(VaultPath().c_str());
        return;
    }
    EnsureFolder(Folder());
    SecretBytes key;
    if (!LoadKey(KeyPath(), true, key)) {
        // An unreadable key cannot protect anything; start over with a fresh one.
        ::unlink(KeyPath().c_str());
        // With the old file out of the way this call creates a key. The vault is sealed again from
        // the entries in memory, so it does not depend on the lost key.
        if (!LoadKey(KeyPath(), true, key))
            throw CredentialStoreError("cannot create a key");
    }
    SecretBytes plain;
    Serialise(entries, plain);
    WritePrivateFileAtomically(VaultPath(), Seal(key, plain));
}

std::optional<std::string> FileCredentialStore::Read(const std::string& name) {
    // Callers of the public methods must not hold this lock already; LoadEntries and SaveEntries
    // do not take it and rely on the caller having done so.
    std::lock_guard lock(_mutex);
    auto entries = LoadEntries();
    auto it = entries.find(name);
    std::optional<std::string> result;
    if (it != entries.end())
        result = it->second;
    // Wipes the decrypted values before the map frees them. The result is a separate copy, which
    // is the caller's to look after.
    for (auto& [entryName, value] : entries)
        OPENSSL_cleanse(value.data(), value.size());
    return result;
}

void FileCredentialStore::Write(const std::string& name, const std::string& secret) {
    std::lock_guard lock(_mutex);
    auto entries = LoadEntries();
    // Adds the name or replaces its value; the other entries are loaded and written back
    // unchanged. If the old vault could not be opened, the new one holds this entry alone.
    entries[name] = secret;
    SaveEntries(entries);
    for (auto& [entryName, value] : entries)
        OPENSSL_cleanse(value.data(), value.size());
}

void FileCredentialStore::Remove(const std::string& name) {
    std::lock_guard lock(_mutex);
    auto entries = LoadEntries();
    // An unknown name changes nothing, so the vault is not written again.
    if (entries.erase(name) == 0)
        return;
    SaveEntries(entries);
    for (auto& [entryName, value] : entries)
        OPENSSL_cleanse(value.data(), value.size());
}

// Removes the vault before the key: if it stops in between, a key without a vault remains, which
// reads as empty, and not a vault that can no longer be opened. The next write makes a new key.
void FileCredentialStore::RemoveAll() {
    std::lock_guard lock(_mutex);
    ::unlink(VaultPath().c_str());
    ::unlink(KeyPath().c_str());
}

// The reference is valid only until another store is installed and the previous one, which Install
// hands to its caller, is destroyed.
ICredentialStore& CredentialStore::Current() {
    auto& store = Slot();
    if (!store)
        store = std::make_unique<FileCredentialStore>();
    return *store;
}

// Returns the previous store, or null if none was in use yet. Installing null empties the slot,
// and the next call to Current creates a file store.
std::unique_ptr<ICredentialStore> CredentialStore::Install(std::unique_ptr<ICredentialStore> store) {
    std::swap(Slot(), store);
    return store;
}

}  // namespace platform
