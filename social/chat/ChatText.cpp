/*
 * Prepares text for chat lines according to who wrote it. A player's words go through Escape,
 * while a server's go through ServerMarkup, which checks each '<' against a fixed tag list and
 * escapes those that start no listed tag. Noise and CutToUnits measure in UTF-16 units although
 * the strings are UTF-8 bytes, so size() is no substitute for their counts.
 */
#include "social/chat/ChatText.h"

#include <cctype>

#include "engine/Random.h"
#include "engine/ui/text/FontMetrics.h"
#include "engine/ui/text/RichText.h"

namespace game {

namespace {

using vnet::ChatNormalOpcodes;

// Only the text is lowered, so `tag` must be given in lower case: "COLOR=" in a line matches
// "color=", but a tag listed as "COLOR=" would match nothing.
bool StartsWithTag(std::string_view text, std::string_view tag) {
    if (text.size() < tag.size()) {
        return false;
    }
    for (std::size_t i = 0; i < tag.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != tag[i]) {
            return false;
        }
    }
    return true;
}

// The styling tags a server line may carry, as they start after '<'.
constexpr std::string_view kStyleTags[] = {"color=", "/color>", "size=", "/size>", "b>",
                                           "/b>",    "i>",      "/i>",   "u>",     "/u>"};

// A prefix test, so entries ending in '=' accept whatever value follows, while "b>" needs its
// bracket at once: "br>" is no match.
bool IsStyleTag(std::string_view afterBracket) {
    for (std::string_view tag : kStyleTags) {
        if (StartsWithTag(afterBracket, tag)) {
            return true;
        }
    }
    return false;
}

}  // namespace

const std::array<std::string_view, 11> ChatText::Symbols = {
    "#", "$", "%", "&", "?", "!", "\xE2\x82\xAC", "\xC2\xA3", "x", "\xC3\xA7", "\xC3\xB1"};

std::string_view ChatText::ChannelColor(ChatNormalOpcodes channel) {
    switch (channel) {
        case ChatNormalOpcodes::AllChat:
            return "FEFDFB";
        case ChatNormalOpcodes::Shout:
            return "C1764C";
        case ChatNormalOpcodes::Party:
            return "4A97E5";
        case ChatNormalOpcodes::Clan:
            return "4ABC4B";
        case ChatNormalOpcodes::OsselKnights:
            return "b0e2ff";
        default:
            return "FFFFFF";
    }
}

bool ChatText::HidesOtherNation(ChatNormalOpcodes channel) {
    return channel == ChatNormalOpcodes::AllChat || channel == ChatNormalOpcodes::Shout;
}

bool ChatText::ShowsHeadBubble(ChatNormalOpcodes channel) {
    return channel == ChatNormalOpcodes::AllChat;
}

std::string ChatText::Noise(std::string_view text) {
    const std::size_t units = engine::ui::CountUtf16Units(text);
    std::string out;
    out.reserve(units * 2);
    for (std::size_t i = 0; i < units; ++i) {
        out += Symbols[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(Symbols.size())))];
    }
    return out;
}

// With a limit of 3, "ab" followed by a four-byte character gives "ab": two units are used, the
// next character needs two more, and 4 exceeds 3.
std::string ChatText::CutToUnits(std::string_view text, std::size_t units) {
    std::size_t used = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t length = engine::ui::CodePointLength(text, pos);
        // Four-byte sequences are the characters that take a surrogate pair.
        const std::size_t need = length == 4 ? 2 : 1;
        if (used + need > units) {
            break;
        }
        used += need;
        pos += length;
    }
    return std::string(text.substr(0, pos));
}

std::string ChatText::Escape(std::string_view playerText) {
    return engine::ui::EscapeRichText(playerText);
}

std::string ChatText::ServerMarkup(std::string_view serverText) {
    std::string out;
    out.reserve(serverText.size());
    for (std::size_t i = 0; i < serverText.size(); ++i) {
        const char c = serverText[i];
        // For a '<' at the very end, substr(size) is an empty view rather than an error; it
        // matches no tag, so the bracket is escaped.
        if (c == '<' && !IsStyleTag(serverText.substr(i + 1))) {
            out += engine::ui::EscapeRichText("<");
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace game
