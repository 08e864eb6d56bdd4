#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "autoplay/tactics.h"
#include "autoplay/touch_feed.h"
#include "engine/base/ref.h"

class ObjBase;
class Player;
class QalButton;

namespace autoplay {

// Plays like a person with one steering finger and a second one for buttons: it keeps the tank under
// the most threatening target, slides away from shots and beams it can see coming (and from the beams
// a glowing emitter is about to fire), taps a skill when the field is busy or, against a boss, when
// there is no way out, and taps through help pictures and dialogs. It only reads the game
// (the managers' lists, the tank, the HUD's fields, the scene graph) and acts through touches.
class Bot {
  public:
    static constexpr int kSteerFinger = 0;
    static constexpr int kTapFinger = 1;
    // A person's reaction: the bot looks again every few ticks.
    static constexpr int kThinkEvery = 3;
    // How far the finger slides in one tick.
    static constexpr float kFingerStep = 45;
    // How long a dialog is looked at before its button is tapped.
    static constexpr int kDialogDelay = 45;
    static constexpr int kSkillGap = 240;

    explicit Bot(TouchFeed& feed) : feed_(feed) {}

    // Called once before every tick of the game.
    void beforeTick();

    // What the bot decided last (for tests and the summary).
    int skillsUsed() const { return skillsUsed_; }
    int dialogsTapped() const { return dialogsTapped_; }
    float chosenX() const { return chosenX_; }
    bool steering() const { return fingerDown_; }
    eng::Vec2 finger() const { return finger_; }

    struct Track {
        eng::WeakPtr<ObjBase> object;
        Vec2 last;
        Vec2 vel;
        bool fresh = false;
    };
    // An emitter seen charging: when the glow came up and where the tank stood then.
    struct ChargeSeen {
        eng::WeakPtr<ObjBase> part;
        uint64_t since = 0;
        Vec2 aim;
    };

  private:
    void track(std::vector<Track>& tracks, const std::vector<ObjBase*>& now);
    void see();
    void seeBeams(const std::vector<ObjBase*>& shotObjects);
    // Adds the beams that charging and arming emitters are about to fire.
    void foreseeBeams();
    Vec2 driftOf(const ObjBase* part) const;
    bool handleModal();
    bool useSkill();
    void steer();
    void liftFinger();
    // A start point for the steering finger that no button lies under.
    Vec2 freeSpot(Vec2 wanted) const;

    TouchFeed& feed_;
    uint64_t ticks_ = 0;
    std::vector<Track> shotTracks_;
    std::vector<Track> foeTracks_;
    std::vector<Shot> shots_;
    std::vector<Beam> beams_;
    std::vector<ChargeSeen> charges_;
    float tankFoot_ = 0;
    std::vector<Foe> foes_;
    std::vector<ObjBase*> foeObjects_;  // valid for the tick they were seen in
    std::vector<Vec2> boxes_;
    TankView tank_;
    bool haveTank_ = false;
    eng::WeakPtr<Player> tankObject_;
    eng::WeakPtr<ObjBase> target_;
    bool fingerDown_ = false;
    Vec2 finger_;
    Vec2 goal_;
    float chosenX_ = 0;
    float danger_ = 0;                   // of the place chosen last
    std::array<bool, 3> keptForBoss_{};  // skills the waves leave alone
    int modalSeen_ = 0;
    eng::WeakPtr<QalButton> modalButton_;
    uint64_t lastSkill_ = 0;
    int skillsUsed_ = 0;
    int dialogsTapped_ = 0;
};

}  // namespace autoplay
