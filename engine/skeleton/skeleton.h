#pragma once
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/skeleton/skeleton_data.h"

namespace eng {

// A bone's local transform, relative to its parent, y up, counter-clockwise degrees.
struct BonePose {
    float x = 0, y = 0;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
};

// A bounding-box attachment placed for the current pose, in skeleton space.
struct SkeletonBox {
    std::string name;
    int slot = 0;
    std::vector<Vec2> points;
};

// One posable instance of a skeleton: bone poses, slot attachments, world transforms, bounds.
class Skeleton {
  public:
    explicit Skeleton(SkeletonDataPtr data);
    const SkeletonData& data() const { return *data_; }
    const SkeletonDataPtr& dataPtr() const { return data_; }

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();

    // Local poses and shown attachments, indexed like the data's bones and slots. Changes show after
    // updateWorldTransform().
    std::vector<BonePose>& bonePoses() { return poses_; }
    const std::vector<BonePose>& bonePoses() const { return poses_; }
    std::vector<const AttachmentData*>& slotAttachments() { return shown_; }
    const AttachmentData* attachment(int slot) const;
    // Shows the named attachment of the slot's skin entry; an empty name hides it. Unknown names: false and
    // a log line, nothing changes.
    bool setAttachment(const std::string& slot, const std::string& attachment);

    void updateWorldTransform();
    // Bone space to skeleton space; identity for an unknown bone.
    const Affine& boneWorld(int bone) const;
    Vec2 boneWorldPosition(int bone) const;
    float boneWorldRotation(int bone) const;  // counter-clockwise degrees of the bone's x axis

    // The slot's region picture in skeleton space; false when it shows none.
    bool regionCorners(int slot, Vec2 (&out)[4]) const;
    // Axis-aligned box around every region picture shown; empty at the origin when none shows.
    Rect bounds() const;

    // Places the shown bounding-box attachments for the current world transforms.
    void updateBoxes();
    const std::vector<SkeletonBox>& boxes() const { return boxes_; }
    // Name of the first box (in slot order) containing the point, empty when none does. Uses the boxes
    // as the last updateBoxes() placed them.
    std::string boxAt(Vec2 p) const;

  private:
    SkeletonDataPtr data_;
    std::vector<BonePose> poses_;
    std::vector<Affine> world_;
    std::vector<const AttachmentData*> shown_;
    std::vector<SkeletonBox> boxes_;
};

// The setup pose of every bone.
void setupBonePoses(const SkeletonData& data, std::vector<BonePose>& out);

// True when p lies inside the polygon (even-odd rule).
bool polygonContains(const std::vector<Vec2>& polygon, Vec2 p);

}  // namespace eng
