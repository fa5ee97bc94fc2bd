#pragma once
// The selection handlers the skin buttons call: skinN() chooses skin N for the next match (the preferences key
// "Skin", which the player's snake reads when it starts) and for the skin list (the record's skinPrefValue).
// The handlers do not check the unlocked flags: a locked skin's button cannot be pressed.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <string>

class SkinsGroundManager;

namespace Vellamor::Sandbox {

class Item : public engine::Behaviour {
public:
    static constexpr const char* kSkinKey = "Skin";

    SkinsGroundManager* skingGroundManage = nullptr;
    engine::Ref<engine::Text> header;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> duration;
    // Set by construction; nothing reads it.
    int sceneNumber = 2;

    void skin0() { choose(0); }
    void skin1() { choose(1); }
    void skin2() { choose(2); }
    void skin3() { choose(3); }
    void skin4() { choose(4); }
    void skin5() { choose(5); }
    void skin6() { choose(6); }
    void skin7() { choose(7); }
    void skin8() { choose(8); }
    void skin9() { choose(9); }
    void skin10() { choose(10); }
    void skin11() { choose(11); }
    void skin12() { choose(12); }
    void skin13() { choose(13); }
    void skin14() { choose(14); }

    // The three labels take these texts.
    void SetInformation(const std::string& headerText, const std::string& titleText, const std::string& durationText);

private:
    void choose(int skin);
};

}  // namespace Vellamor::Sandbox
