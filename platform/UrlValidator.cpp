#include "platform/UrlValidator.h"

#include <cctype>

namespace platform {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    }
    return true;
}

bool IsAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsHexDigit(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// Characters RFC 3986 allows in a path, query or fragment (percent escapes checked apart).
bool IsUrlChar(char c) {
    if (IsAlnum(c))
        return true;
    switch (c) {
        case '-':
        case '.':
        case '_':
        case '~':
        case '!':
        case '$':
        case '&':
        case '\'':
        case '(':
        case ')':
        case '*':
        case '+':
        case ',':
        case ';':
        case '=':
        case ':':
        case '@':
        case '/':
        case '?':
        case '#':
        case '%':
        case '[':
        case ']':
            return true;
        default:
            return false;
    }
}

bool IsValidLabel(std::string_view label) {
    if (label.empty() || label.size() > 63)
        return false;
    if (label.front() == '-' || label.back() == '-')
        return false;
    for (char c : label) {
        if (!IsAlnum(c) && c != '-')
            return false;
    }
    return true;
}

bool IsValidHostName(std::string_view host) {
    if (host.empty() || host.size() > 253)
        return false;
    if (host.back() == '.')
        host.remove_suffix(1);
    std::size_t start = 0;
    while (true) {
        std::size_t dot = host.find('.', start);
        std::string_view label = host.substr(start, dot == std::string_view::npos ? host.npos : dot - start);
        if (!IsValidLabel(label))
            return false;
        if (dot == std::string_view::npos)
            return true;
        start = dot + 1;
    }
}

bool IsValidIpv6Literal(std::string_view inner) {
    if (inner.size() < 2)
        return false;
    for (char c : inner) {
        if (!IsHexDigit(c) && c != ':' && c != '.')
            return false;
    }
    return inner.find(':') != std::string_view::npos;
}

bool IsValidPort(std::string_view port) {
    if (port.empty() || port.size() > 5)
        return false;
    unsigned value = 0;
    for (char c : port) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value >= 1 && value <= 65535;
}

bool IsValidUserInfo(std::string_view info) {
    for (char c : info) {
        if (!IsAlnum(c) && std::string_view("-._~!$&'()*+,;=:%").find(c) == std::string_view::npos)
            return false;
    }
    return true;
}

bool IsValidAuthority(std::string_view authority) {
    std::size_t at = authority.rfind('@');
    if (at != std::string_view::npos) {
        if (!IsValidUserInfo(authority.substr(0, at)))
            return false;
        authority.remove_prefix(at + 1);
    }
    std::string_view host = authority;
    std::string_view port;
    if (!authority.empty() && authority.front() == '[') {
        std::size_t close = authority.find(']');
        if (close == std::string_view::npos)
            return false;
        if (!IsValidIpv6Literal(authority.substr(1, close - 1)))
            return false;
        std::string_view rest = authority.substr(close + 1);
        if (rest.empty())
            return true;
        if (rest.front() != ':')
            return false;
        return IsValidPort(rest.substr(1));
    }
    std::size_t colon = authority.find(':');
    if (colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
        if (!IsValidPort(port))
            return false;
    }
    return IsValidHostName(host);
}

bool HasValidEscapes(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%')
            continue;
        if (i + 2 >= text.size() || !IsHexDigit(text[i + 1]) || !IsHexDigit(text[i + 2]))
            return false;
        i += 2;
    }
    return true;
}

}  // namespace

bool UrlValidator::IsWebUrl(std::string_view url) {
    if (url.empty() || url.size() > MaxLength)
        return false;
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (StartsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    std::size_t end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    std::string_view tail = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    if (!IsValidAuthority(authority))
        return false;
    for (char c : tail) {
        if (!IsUrlChar(c))
            return false;
    }
    return HasValidEscapes(tail);
}

}  // namespace platform
