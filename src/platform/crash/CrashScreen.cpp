/*
 * Tells the player about a crash in two forms: Summary makes one line of text, and Show fills the
 * labels of the scene's CrashScreen object and brings it up. Both take an empty report path to
 * mean that no file was written.
 */
#include "platform/crash/CrashScreen.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"

namespace platform {
namespace {

// A missing object or one without a Text is passed over, so an incomplete layout still shows what
// it has.
void SetText(engine::Scene& scene, const char* path, const std::string& text) {
    engine::GameObject* o = scene.Find(path);
    if (!o) return;
    if (auto* label = o->GetComponent<engine::Text>()) label->SetText(text);
}

}  // namespace

std::string CrashScreen::Summary(const CrashReport::Written& report) {
    std::string line = "the game stopped on an error (" + report.what + "); nothing was saved after it; ";
    if (report.file.empty()) return line + "the crash report could not be written (the log has it)";
    return line + "the crash report is " + report.file.string();
}

bool CrashScreen::Show(engine::Scene& scene, const CrashReport::Written& report, bool window) {
    engine::GameObject* screen = scene.Find("CrashScreen");
    // Nothing has been changed yet at this point, so false leaves the scene as it was.
    if (!screen) return false;
    SetText(scene, "CrashScreen/Panel/TxtMessage",
            "Something went wrong inside the game and it had to stop. Your progress is kept as it was at "
            "the last save: nothing was saved after the error.");
    SetText(scene, "CrashScreen/Panel/TxtReport",
            report.file.empty() ? std::string("The crash report could not be written.")
                                : "What happened is written down in\n" + report.file.string());
    // Without a window there is nothing to close, so the label is emptied.
    SetText(scene, "CrashScreen/Panel/TxtClose", window ? "Close the window to quit." : "");
    // Drawn over everything else, whatever the frame left open.
    screen->SetAsLastSibling();
    // Activated once the texts are in place.
    screen->SetActive(true);
    return true;
}

}  // namespace platform
