// Readable byte streams that asset bundles are loaded from. A bundle keeps its
// stream for its whole life and seeks and reads in any order, so a stream that
// transforms bytes as they are read (the content cipher) can sit under it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class StreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ByteStream {
public:
    virtual ~ByteStream() = default;

    // Reads up to `count` bytes into buffer[offset ...]; returns how many were
    // delivered (0 at the end). The buffer must hold offset + count bytes.
    virtual std::size_t Read(std::uint8_t* buffer, std::size_t offset, std::size_t count) = 0;
    virtual void Seek(std::uint64_t position) = 0;
    virtual std::uint64_t Position() const = 0;
    virtual std::uint64_t Length() const = 0;

    // Reads exactly `count` bytes at `position` or throws StreamError.
    void ReadExactAt(std::uint64_t position, std::uint8_t* buffer, std::size_t count);
};

// A stream over bytes held in memory.
class MemoryStream : public ByteStream {
public:
    explicit MemoryStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    std::size_t Read(std::uint8_t* buffer, std::size_t offset, std::size_t count) override;
    void Seek(std::uint64_t position) override;
    std::uint64_t Position() const override { return position_; }
    std::uint64_t Length() const override { return bytes_.size(); }

private:
    std::vector<std::uint8_t> bytes_;
    std::uint64_t position_ = 0;
};

// A stream over an existing file opened for reading.
class FileStream : public ByteStream {
public:
    // Throws StreamError when the file cannot be opened.
    explicit FileStream(const std::filesystem::path& path);

    std::size_t Read(std::uint8_t* buffer, std::size_t offset, std::size_t count) override;
    void Seek(std::uint64_t position) override;
    std::uint64_t Position() const override { return position_; }
    std::uint64_t Length() const override { return length_; }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    std::ifstream file_;
    std::uint64_t length_ = 0;
    std::uint64_t position_ = 0;
    std::uint64_t filePosition_ = 0;  // where the ifstream stands, to skip needless seeks
};

}  // namespace engine
