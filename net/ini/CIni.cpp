/*
 * Reads and rewrites an INI file, with typed getters and setters layered on two profile calls.
 * Nothing is cached: each call parses the file into classified lines, and a write puts all of them
 * back through a temporary file. Getters detect a missing key by passing a sentinel as the
 * default, then store the caller's default, so a read can also write. No lock is taken here, so
 * callers must serialise access to the same file.
 */
#include "net/ini/CIni.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace vnet {
namespace {

std::string Trim(const std::string& s) {
    const char* ws = " \t\r\n";
    const auto first = s.find_first_not_of(ws);
    if (first == std::string::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(ws);
    return s.substr(first, last - first + 1);
}

// Compares byte by byte. The casts matter because std::tolower is undefined for negative values
// other than EOF, which a signed char holds for non-ASCII bytes.
bool EqualsNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// A line's role in the file: section header, key line, or anything else
// (blank, comment, junk) which is kept as it is.
struct Line {
    // The untrimmed line without its line ending; this alone is written back, so comments, blanks
    // and spacing survive a rewrite.
    std::string text;
    std::string section;  // set for headers
    std::string key;      // set for key lines
    std::string value;
    bool isSection = false;
    bool isKey = false;
};

// Only the first "=" splits a line, so "a = b=c" gives key "a" and value "b=c". A comment mark
// counts only at the start of the trimmed line; after a value, ";" is part of that value. A "["
// line with no "]" stays plain text and does not end the current section.
Line Classify(const std::string& raw) {
    Line line;
    line.text = raw;
    const std::string t = Trim(raw);
    if (t.empty() || t[0] == ';' || t[0] == '#') {
        return line;
    }
    if (t[0] == '[') {
        const auto close = t.find(']');
        if (close != std::string::npos) {
            line.isSection = true;
            line.section = Trim(t.substr(1, close - 1));
        }
        return line;
    }
    const auto eq = t.find('=');
    if (eq == std::string::npos) {
        return line;
    }
    line.isKey = true;
    line.key = Trim(t.substr(0, eq));
    line.value = Trim(t.substr(eq + 1));
    return line;
}

// Returns false only if the file cannot be opened; an empty file succeeds with no lines. The
// binary mode keeps "\r" visible, and a single CRLF line is enough to set crlf for the whole file.
bool ReadLines(const std::string& filePath, std::vector<Line>& lines, bool& crlf) {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        return false;
    }
    std::string raw;
    crlf = false;
    while (std::getline(in, raw)) {
        if (!raw.empty() && raw.back() == '\r') {
            raw.pop_back();
            crlf = true;
        }
        lines.push_back(Classify(raw));
    }
    return true;
}

bool HasLineBreak(const std::string& s) {
    return s.find_first_of("\r\n") != std::string::npos;
}

// Accepts the text only if all of it is one number that fits Int: "12abc" stops early, and
// 2147483648 is out of range for int32_t. Both return false.
template <typename Int>
bool ParseInteger(const std::string& text, Int& out) {
    std::string t = Trim(text);
    // from_chars does not accept a leading plus, so it is removed first; "+-5" is then refused
    // instead of being read as -5.
    if (!t.empty() && t[0] == '+') {
        t.erase(0, 1);
        if (!t.empty() && t[0] == '-') {
            return false;
        }
    }
    if (t.empty()) {
        return false;
    }
    const auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    return ec == std::errc() && ptr == t.data() + t.size();
}

// to_chars without a precision writes the shortest text that parses back to the same float, so
// 0.1f becomes "0.1" and a stored default reads back unchanged.
std::string FloatText(float value) {
    char buf[64];
    const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, ptr) : std::string("0");
}

}  // namespace

std::string CIni::GetPrivateProfileString(const std::string& section, const std::string& key,
                                          const std::string& def, std::size_t size,
                                          const std::string& filePath) {
    std::string result = def;
    std::vector<Line> lines;
    bool crlf = false;
    if (ReadLines(filePath, lines, crlf)) {
        bool inSection = false;
        for (const Line& line : lines) {
            if (line.isSection) {
                // A later section of the same name switches matching on again, so repeated
                // sections act as one and the first matching key wins.
                inSection = EqualsNoCase(line.section, section);
            } else if (inSection && line.isKey && EqualsNoCase(line.key, key)) {
                result = line.value;
                // The length test keeps a lone quote character from counting as both the opening
                // and the closing one.
                if (result.size() >= 2 && ((result.front() == '"' && result.back() == '"') ||
                                           (result.front() == '\'' && result.back() == '\''))) {
                    result = result.substr(1, result.size() - 2);
                }
                break;
            }
        }
    }
    // Must come before the cut below, where size - 1 would wrap around for zero. With size 255, at
    // most 254 bytes are kept, counted after the quotes are gone.
    if (size == 0) {
        return {};
    }
    if (result.size() > size - 1) {
        result.resize(size - 1);
    }
    return result;
}

// Refuses parts that would not read back as written: "=" in a key would move the split point, and
// "]" in a section name would end the header early.
bool CIni::WritePrivateProfileString(const std::string& section, const std::string& key,
                                     const std::string& val, const std::string& filePath) {
    // A line break in any part would add or split entries of the file.
    if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(val) || Trim(key).empty() ||
        key.find('=') != std::string::npos || section.find(']') != std::string::npos) {
        return false;
    }
    std::vector<Line> lines;
    bool crlf = false;
    // The result is ignored on purpose of creation: with no file the list stays empty, and the
    // section and key below become its first two lines.
    ReadLines(filePath, lines, crlf);

    const std::string keyLine = key + "=" + val;
    bool inSection = false;
    bool sectionFound = false;
    std::size_t insertAt = 0;
    bool written = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Line& line = lines[i];
        if (line.isSection) {
            if (inSection) {
                break;  // end of our section: insert after its last entry
            }
            inSection = EqualsNoCase(line.section, section);
            if (inSection) {
                sectionFound = true;
                insertAt = i + 1;
            }
        } else if (inSection) {
            if (line.isKey && EqualsNoCase(line.key, key)) {
                line = Classify(keyLine);
                written = true;
                break;
            }
            // Blank lines do not move the insertion point, so a new key goes before the gap that
            // separates sections. With "[A]", "x=1", "", "[B]", adding to A inserts at index 2,
            // right after "x=1".
            if (!Trim(line.text).empty()) {
                insertAt = i + 1;
            }
        }
    }
    if (!written) {
        if (sectionFound) {
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), Classify(keyLine));
        } else {
            lines.push_back(Classify("[" + section + "]"));
            lines.push_back(Classify(keyLine));
        }
    }

    // One line ending is used for the whole file, so mixed endings become uniform, and the last
    // line gets one too.
    const std::string eol = crlf ? "\r\n" : "\n";
    const std::string tmp = filePath + ".tmp";
    {
        // The inner scope closes the stream before the rename. Until that rename the original file
        // is untouched, so a failed write costs only the temporary file.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) {
            return false;
        }
        for (const Line& line : lines) {
            out << line.text << eol;
        }
        // Forces buffered data out so that a late error, such as a full disk, shows in the stream
        // state before the original is replaced.
        out.flush();
        if (!out) {
            out.close();
            std::remove(tmp.c_str());
            return false;
        }
    }
    if (std::rename(tmp.c_str(), filePath.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

bool CIni::IniWriteValue(const std::string& Section, const std::string& Key, const std::string& Value) const {
    return WritePrivateProfileString(Section, Key, Value, path);
}

std::string CIni::IniReadValue(const std::string& Section, const std::string& Key,
                               const std::string& strTmp) const {
    return GetPrivateProfileString(Section, Key, strTmp, kReadBufferSize, path);
}

// An existing key with an empty value is not missing: it returns an empty string and the default
// is not stored. The result of the write is ignored, so the default is returned even if the file
// is read-only.
std::string CIni::GetString(const std::string& section, const std::string& key,
                            const std::string& defaultValue) const {
    const std::string value = IniReadValue(section, key, kTextSentinel);
    if (value == kTextSentinel) {
        IniWriteValue(section, key, defaultValue);
        return defaultValue;
    }
    return value;
}

// Text that is not an int32_t gives -1, not defaultValue, and the file keeps its text. The default
// applies only when the key is missing.
int32_t CIni::GetInt(const std::string& section, const std::string& key, int32_t defaultValue) const {
    const std::string value = IniReadValue(section, key, kNumberSentinel);
    if (value == kNumberSentinel) {
        IniWriteValue(section, key, std::to_string(defaultValue));
        return defaultValue;
    }
    int32_t result = 0;
    return ParseInteger(value, result) ? result : -1;
}

int64_t CIni::GetLong(const std::string& section, const std::string& key, int32_t defaultValue) const {
    const std::string value = IniReadValue(section, key, kNumberSentinel);
    if (value == kNumberSentinel) {
        IniWriteValue(section, key, std::to_string(defaultValue));
        return defaultValue;
    }
    int64_t result = 0;
    return ParseInteger(value, result) ? result : -1;
}

float CIni::GetFloat(const std::string& section, const std::string& key, float defaultValue) const {
    // A missing key takes the same path as a stored one: the default is written as text, returned
    // and parsed below.
    const std::string text = GetString(section, key, FloatText(defaultValue));
    const std::string t = Trim(text);
    float result = 0;
    const char* begin = t.data();
    if (!t.empty() && t[0] == '+') {
        ++begin;
    }
    const auto [ptr, ec] = std::from_chars(begin, t.data() + t.size(), result);
    // The pointer check rejects trailing text, so "1.5f" throws instead of reading as 1.5.
    if (t.empty() || ec != std::errc() || ptr != t.data() + t.size()) {
        throw IniFormatError("INI value [" + section + "] " + key + " is not a number: " + text);
    }
    return result;
}

// Any positive integer is true. Words are not understood: "true" reads as -1 through GetInt and so
// gives false.
bool CIni::GetBool(const std::string& section, const std::string& key, bool defaultValue) const {
    return GetInt(section, key, defaultValue ? 1 : 0) > 0;
}

bool CIni::SetInt(const std::string& section, const std::string& key, int32_t value) const {
    return IniWriteValue(section, key, std::to_string(value));
}

bool CIni::SetLong(const std::string& section, const std::string& key, int64_t value) const {
    return IniWriteValue(section, key, std::to_string(value));
}

// Values above 9223372036854775807 do not fit GetLong, which gives -1 for them; GetString returns
// the digits.
bool CIni::SetULong(const std::string& section, const std::string& key, uint64_t value) const {
    return IniWriteValue(section, key, std::to_string(value));
}

bool CIni::SetString(const std::string& section, const std::string& key, const std::string& value) const {
    return IniWriteValue(section, key, value);
}

// Written as digits because GetBool reads through GetInt.
bool CIni::SetBool(const std::string& section, const std::string& key, bool value) const {
    return IniWriteValue(section, key, value ? "1" : "0");
}

}  // namespace vnet
