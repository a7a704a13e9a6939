#pragma once
#include <string>

namespace engine {

// The system clipboard, for the texts a player copies out of the game or pastes into it (a save
// export). The window installs the platform's; without one (headless, tests) a clipboard that
// lives in memory for the run answers, so a script can copy and paste too.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    // The clipboard's text; empty when it holds none.
    [[nodiscard]] virtual std::string GetText() = 0;
    virtual void SetText(const std::string& text) = 0;

    // The installed clipboard, else the in-memory one.
    [[nodiscard]] static Clipboard& Current();
    static void Install(Clipboard* clipboard);
};

}  // namespace engine
