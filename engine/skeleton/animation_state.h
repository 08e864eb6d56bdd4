#pragma once
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_data.h"

namespace eng {

// Plays animations on one track: a current entry, a queue behind it, and a mix from the entry it replaced.
//
// A queued entry starts when the one before it ends: a non-looping one at its last key (it holds that
// pose until then), a looping one at the end of the cycle it is in when the next is queued. Time left
// over from the tick that crossed the end carries into the next entry. When a pair of animations has a
// mix time, the pose blends linearly from the outgoing animation (which keeps playing, or holds) to the
// incoming one over that time; after it the pose is the incoming animation's alone.
//
// Each apply starts from the setup pose, so the pose is wholly the animation's. With nothing playing
// (before the first animation, after clearTracks) apply leaves the skeleton as it is.
class AnimationState {
  public:
    explicit AnimationState(SkeletonDataPtr data);

    // Mix time when `to` replaces `from`. Unknown names or a negative time: false and a log line.
    bool setMix(const std::string& from, const std::string& to, float seconds);
    void setDefaultMix(float seconds) { defaultMix_ = seconds > 0 ? seconds : 0; }
    float mixTime(const std::string& from, const std::string& to) const;

    // Replaces whatever plays and drops the queue. Unknown name: false, a log line, nothing changes.
    bool setAnimation(const std::string& name, bool loop);
    // Queues behind the last entry; with nothing playing it starts at once. Unknown name as above.
    bool addAnimation(const std::string& name, bool loop);
    // Stops everything; the skeleton keeps its last pose.
    void clearTracks();

    // Advances time; negative or non-finite steps count as 0.
    void update(float dt);
    // Poses the skeleton (made from the same data) and updates its world transforms.
    void apply(Skeleton& skeleton);

    const AnimationData* current() const { return current_ ? current_->anim : nullptr; }
    std::string currentName() const { return current_ ? current_->anim->name : std::string(); }
    float currentTime() const { return current_ ? current_->time : 0; }
    bool currentLoops() const { return current_ && current_->loop; }
    size_t queuedCount() const { return queue_.size(); }
    bool isMixing() const;
    // Weight of the incoming animation: 1 when not mixing.
    float mixAlpha() const;

  private:
    struct Entry {
        const AnimationData* anim = nullptr;
        bool loop = false;
        float time = 0;
        float end = 0;  // when the next queued entry takes over
        float mixTime = 0;
        float mixDuration = 0;
    };
    struct Queued {
        const AnimationData* anim;
        bool loop;
    };

    const AnimationData* find(const std::string& name) const;
    float mixFor(const AnimationData* from, const AnimationData* to) const;
    void begin(const AnimationData* anim, bool loop, float startTime);
    void poseOf(const Entry& e, std::vector<BonePose>& bones, std::vector<const AttachmentData*>& slots);
    // The pose as it stands now, the mix included; `slots` must hold the setup attachments.
    void blendedPose(std::vector<BonePose>& bones, std::vector<const AttachmentData*>& slots);
    static float endOfCycle(const Entry& e);

    SkeletonDataPtr data_;
    std::map<std::pair<const AnimationData*, const AnimationData*>, float> mixes_;
    float defaultMix_ = 0;
    std::optional<Entry> current_;
    std::deque<Queued> queue_;
    std::optional<Entry> from_;         // outgoing entry, still playing
    std::vector<BonePose> frozenFrom_;  // or the pose a mix was interrupted at
    bool fromFrozen_ = false;
    std::vector<BonePose> scratch_;
    std::vector<const AttachmentData*> scratchSlots_;
};

}  // namespace eng
