// The road's anti-macro question after the companion stops: the server asks, the player confirms the
// robot warning, reads the sum on the question panel, types its answer (a picture of it), presses OK
// and sees the panel close.
#pragma once

#include <string>

#include "app/client/ZoneLeg.h"

namespace app {

class AntiMacroLeg : public ZoneLeg {
public:
    const char* Name() const override { return "anti-macro question"; }
    std::string Waiting() const override;
    Progress Step(ZoneLegContext& context) override;

private:
    enum class Stage { Warning, Question, Type, Answer, AwaitClose, Done };
    Stage stage_ = Stage::Warning;
    int answer_ = 0;
    bool pictured_ = false;
};

}  // namespace app
