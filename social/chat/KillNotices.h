// What the chat hands on to the HUD above it when a kill is announced: the
// kill line with its colouring, and the mark on the zone map. The HUD's
// controllers install themselves when they start.
#pragma once

#include <string>

#include "core/singleton/ServiceSlot.h"
#include "engine/Math.h"

namespace game {

class KillNoticeWriter {
public:
    virtual ~KillNoticeWriter() = default;
    virtual void WriteKillNotice(const std::string& text, bool ownKill, bool partyKill) = 0;
};

class KillMarks {
public:
    virtual ~KillMarks() = default;
    virtual void AddKillMark(engine::Vector3 position) = 0;
};

using KillNotices = ServiceSlot<KillNoticeWriter>;
using KillMarksSlot = ServiceSlot<KillMarks>;

}  // namespace game
