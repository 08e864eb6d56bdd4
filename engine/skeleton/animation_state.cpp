/*
 * Keeps the playback clock of one animation track and turns it into a skeleton pose. Setting or
 * queueing an animation leads to begin, which replaces current_ and decides what the new entry
 * mixes from. update moves the clocks and starts queued entries; apply changes no clock and only
 * poses the skeleton, so a frame calls update first and apply after it.
 */
#include "engine/skeleton/animation_state.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/skeleton/animation.h"

namespace eng {

AnimationState::AnimationState(SkeletonDataPtr data) : data_(std::move(data)) {}

const AnimationData* AnimationState::find(const std::string& name) const {
    const AnimationData* a = data_->findAnimation(name);
    if (!a) log("Skeleton %s has no animation %s", data_->source.c_str(), name.c_str());
    return a;
}

bool AnimationState::setMix(const std::string& from, const std::string& to, float seconds) {
    const AnimationData* a = find(from);
    const AnimationData* b = find(to);
    if (!a || !b) return false;
    // Written as a negation so that NaN is refused too. The mix holds for this direction only; the
    // way back needs its own call.
    if (!(seconds >= 0) || !std::isfinite(seconds)) {
        log("Skeleton %s: mix %s -> %s of %g s ignored", data_->source.c_str(), from.c_str(), to.c_str(),
            double(seconds));
        return false;
    }
    mixes_[{a, b}] = seconds;
    return true;
}

float AnimationState::mixFor(const AnimationData* from, const AnimationData* to) const {
    auto it = mixes_.find({from, to});
    return it == mixes_.end() ? defaultMix_ : it->second;
}

float AnimationState::mixTime(const std::string& from, const std::string& to) const {
    // An unknown name gives a null key, which setMix never stores, so the answer is the default
    // mix.
    return mixFor(data_->findAnimation(from), data_->findAnimation(to));
}

bool AnimationState::isMixing() const {
    return current_ && (from_ || fromFrozen_) && current_->mixTime < current_->mixDuration;
}

float AnimationState::mixAlpha() const {
    if (!isMixing()) return 1;
    // isMixing has shown that mixDuration is above mixTime, so the divisor is not zero.
    return current_->mixTime / current_->mixDuration;
}

// The end lies at or after the entry's present time. A loop of 2 s at time 5 ends at 2 * (2 + 1) =
// 6; at exactly 4 it also ends at 6, one more full cycle. A one-shot already past its last key
// ends now.
float AnimationState::endOfCycle(const Entry& e) {
    float d = e.anim->duration;
    if (!e.loop) return std::max(d, e.time);
    if (d <= 0) return e.time;
    return d * (std::floor(e.time / d) + 1);
}

void AnimationState::begin(const AnimationData* anim, bool loop, float startTime) {
    // startTime also fills mixTime, so time carried over from the previous entry counts towards
    // the mix as well.
    Entry next{anim, loop, startTime, anim->duration, startTime, 0};
    if (current_) {
        next.mixDuration = mixFor(current_->anim, anim);
        if (next.mixDuration > 0 && isMixing()) {
            // A mix cut short: blend on from where the figure stands.
            blendedPose(frozenFrom_, scratchSlots_);
            from_.reset();
            fromFrozen_ = true;
        } else if (next.mixDuration > 0) {
            // Copied before current_ is overwritten below; the copy keeps its own clock, which
            // update goes on advancing.
            from_ = *current_;
            fromFrozen_ = false;
        } else {
            from_.reset();
            fromFrozen_ = false;
        }
    }
    current_ = next;
}

bool AnimationState::setAnimation(const std::string& name, bool loop) {
    const AnimationData* a = find(name);
    if (!a) return false;
    queue_.clear();
    begin(a, loop, 0);
    return true;
}

bool AnimationState::addAnimation(const std::string& name, bool loop) {
    const AnimationData* a = find(name);
    if (!a) return false;
    if (!current_) {
        begin(a, loop, 0);
        return true;
    }
    // Only the first queued entry fixes the end of the running one. Later entries wait behind
    // others, whose end begin sets to one duration.
    if (queue_.empty()) current_->end = endOfCycle(*current_);
    queue_.push_back({a, loop});
    return true;
}

void AnimationState::clearTracks() {
    current_.reset();
    queue_.clear();
    from_.reset();
    fromFrozen_ = false;
}

void AnimationState::update(float dt) {
    if (!current_) return;
    if (!(dt > 0) || !std::isfinite(dt)) dt = 0;
    current_->time += dt;
    current_->mixTime += dt;
    if (from_) from_->time += dt;
    // A loop, since one long step may pass several short entries. With an end of 1.0 and a clock
    // of 1.05, the next entry starts at 0.05.
    while (!queue_.empty() && current_->time >= current_->end) {
        float over = current_->time - current_->end;
        Queued q = queue_.front();
        queue_.pop_front();
        begin(q.anim, q.loop, over);
    }
    if ((from_ || fromFrozen_) && current_->mixTime >= current_->mixDuration) {
        from_.reset();
        fromFrozen_ = false;
    }
}

void AnimationState::poseOf(const Entry& e, std::vector<BonePose>& bones,
                            std::vector<const AttachmentData*>& slots) {
    // Bones are reset because applyAnimation leaves unkeyed ones alone. Slots are not: resize
    // fills only new elements, so the caller must supply the setup attachments.
    setupBonePoses(*data_, bones);
    slots.resize(data_->slots.size(), nullptr);
    applyAnimation(*data_, *e.anim, e.time, e.loop, bones, slots);
}

void AnimationState::blendedPose(std::vector<BonePose>& bones, std::vector<const AttachmentData*>& slots) {
    // Attachments follow the incoming animation from the start of a mix.
    poseOf(*current_, bones, slots);
    if (!isMixing()) return;
    // The outgoing attachments land in a scratch list that is not used for the result.
    if (from_) poseOf(*from_, scratch_, scratchSlots_);
    const std::vector<BonePose>& from = from_ ? scratch_ : frozenFrom_;
    blendPoses(from, bones, mixAlpha());
}

void AnimationState::apply(Skeleton& skeleton) {
    if (!current_) return;
    // Compares the data object itself, not its contents, since timelines address bones and slots
    // by index into it.
    if (&skeleton.data() != data_.get()) {
        log("Skeleton %s: animation state applied to a skeleton of other data", data_->source.c_str());
        return;
    }
    // Must come before blendedPose, or slots the animation does not key would keep attachments
    // from an earlier frame.
    skeleton.setSlotsToSetupPose();
    blendedPose(skeleton.bonePoses(), skeleton.slotAttachments());
    skeleton.updateWorldTransform();
}

}  // namespace eng
