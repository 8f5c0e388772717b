// The rules of chat text shared by the chat bar and the messenger: each
// channel's colour and whether it hides other-nation talk, the noise that
// replaces it, cutting to a length in UTF-16 units without splitting a
// character, and the safe forms of text from outside before it meets rich
// text.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "net/SubOpcodes.h"

namespace game {

class ChatText {
public:
    // Eleven stand-ins for the letters of a line the reader may not understand; none is markup.
    static const std::array<std::string_view, 11> Symbols;

    // Hex RGB digits of the channel's colour tag; unknown channels are white.
    static std::string_view ChannelColor(vnet::ChatNormalOpcodes channel);
    // General and shout lines from the other nation are hidden behind noise.
    static bool HidesOtherNation(vnet::ChatNormalOpcodes channel);
    static bool ShowsHeadBubble(vnet::ChatNormalOpcodes channel);

    // One noise character per UTF-16 unit of the text.
    static std::string Noise(std::string_view text);
    // The longest prefix of at most `units` UTF-16 units that ends on a character boundary.
    static std::string CutToUnits(std::string_view text, std::size_t units);

    // A player's words, shown exactly as typed: no tag in them takes effect.
    static std::string Escape(std::string_view playerText);
    // A server's line: its colour, size, bold, italic and underline tags take effect, anything else
    // (links among them) shows as typed, so only our own address rule makes links.
    static std::string ServerMarkup(std::string_view serverText);
};

}  // namespace game
