// The road's drop search in the plains: the player opens the drop search from the left-top buttons,
// switches it to item names, looks for the round shield, picks the first monster found and reads
// its drops (a picture of the window), then closes it.
#pragma once

#include <string>

#include "app/client/ZoneLeg.h"

namespace app {

class DropSearchLeg : public ZoneLeg {
public:
    static constexpr const char* kSearch = "round shield";

    const char* Name() const override { return "drop search"; }
    std::string Waiting() const override;
    Progress Step(ZoneLegContext& context) override;

private:
    enum class Stage { Open, ItemMode, Focus, Type, Results, Pick, Drops, Close, Done };
    Stage stage_ = Stage::Open;
};

}  // namespace app
