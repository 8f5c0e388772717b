// Protected storage for secrets the player asks us to remember (the account
// password). Values never reach the plain settings file or the log.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

namespace platform {

class CredentialStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ICredentialStore {
public:
    virtual ~ICredentialStore() = default;
    // The secret stored under the name, or nothing when there is none (or it cannot be read back).
    virtual std::optional<std::string> Read(const std::string& name) = 0;
    // Throws CredentialStoreError when the secret could not be stored.
    virtual void Write(const std::string& name, const std::string& secret) = 0;
    virtual void Remove(const std::string& name) = 0;
    // Forgets every secret, including the key material that protects them.
    virtual void RemoveAll() = 0;
};

// Tests and headless runs: secrets live only in this process.
class MemoryCredentialStore final : public ICredentialStore {
public:
    std::optional<std::string> Read(const std::string& name) override;
    void Write(const std::string& name, const std::string& secret) override;
    void Remove(const std::string& name) override;
    void RemoveAll() override;

private:
    std::map<std::string, std::string> _entries;
};

// Desktop: one AES-256-GCM sealed vault file beside a random per-user key
// file, both readable only by the user (mode 0600), inside the given folder
// (by default the engine's data folder at the time of each call).
class FileCredentialStore final : public ICredentialStore {
public:
    FileCredentialStore();
    explicit FileCredentialStore(std::filesystem::path folder);
    ~FileCredentialStore() override;

    std::optional<std::string> Read(const std::string& name) override;
    void Write(const std::string& name, const std::string& secret) override;
    void Remove(const std::string& name) override;
    void RemoveAll() override;

    std::filesystem::path Folder() const;
    std::filesystem::path VaultPath() const { return Folder() / "credentials.vault"; }
    std::filesystem::path KeyPath() const { return Folder() / "credentials.key"; }

private:
    std::map<std::string, std::string> LoadEntries();
    void SaveEntries(const std::map<std::string, std::string>& entries);

    std::filesystem::path _folder;  // empty: the engine's data folder
    std::mutex _mutex;
};

class CredentialStore {
public:
    // The store in use; the desktop one under the default data folder unless another was installed.
    static ICredentialStore& Current();
    // Replaces the store in use (null goes back to the default); returns the previous one.
    static std::unique_ptr<ICredentialStore> Install(std::unique_ptr<ICredentialStore> store);
};

}  // namespace platform
