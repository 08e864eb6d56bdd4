#pragma once
#include <functional>
#include <string>

#include "platform/host.h"

namespace platform {

// The host of the desktop build: every call becomes a debug line, analytics calls are appended as one
// JSON object per line to "analytics.log" in the writable directory, and the quit prompt asks through a
// hook the desktop entry installs (it owns the window).
class DesktopHost : public Host {
  public:
    // Shows the question and returns true on yes.
    using Confirm = std::function<bool(const char* question)>;

    DesktopHost();

    // Without a confirm hook (headless) the quit prompt is only logged.
    void setConfirm(Confirm confirm) { confirm_ = std::move(confirm); }
    // What a confirmed quit does; eng::requestQuit by default.
    void setQuit(std::function<void()> quit) { quit_ = std::move(quit); }

    bool callStatic(const char* method, const char* signature, const HostArgs& args) override;

    // The file analytics lines go to.
    static std::string analyticsPath();
    // The desktop's music key: sends the host's off command while music plays, else the on command.
    static void toggleMusic();

    static constexpr const char* kQuitQuestion = "Quit Ironhail?";

  private:
    void askToQuit();

    Confirm confirm_;
    std::function<void()> quit_;
};

// Text of the arguments as the debug line and the analytics file write them: "a\"b", 12, true.
std::string describeArgs(const HostArgs& args);
// The analytics line (without newline): {"call":"countEvent","args":["x"]}.
std::string analyticsLine(const char* method, const HostArgs& args);

}  // namespace platform
