// The system browser layer: every outside link the game opens goes through
// Browser::Open, which accepts only validated http and https addresses.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

// One way of showing an address to the player; receives only validated URLs.
class IBrowser {
public:
    virtual ~IBrowser() = default;
    // Returns false when the address could not be handed over.
    virtual bool OpenUrl(const std::string& url) = 0;
};

// Desktop: hands the address to xdg-open as a single argument, never through a shell.
class DesktopBrowser final : public IBrowser {
public:
    bool OpenUrl(const std::string& url) override;
};

// Headless and tests: keeps the addresses instead of opening them.
class RecordingBrowser final : public IBrowser {
public:
    bool OpenUrl(const std::string& url) override;
    const std::vector<std::string>& Opened() const { return _opened; }
    void Clear() { _opened.clear(); }

private:
    std::vector<std::string> _opened;
};

class Browser {
public:
    // Opens the address when it is an http or https URL; anything else is logged and refused.
    static bool Open(const std::string& url);

    // Replaces the layer in use (null restores the desktop one); returns the previous one.
    static std::unique_ptr<IBrowser> Install(std::unique_ptr<IBrowser> browser);
    static IBrowser& Current();
};

}  // namespace platform
