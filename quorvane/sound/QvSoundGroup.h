#pragma once

#include <memory>
#include <vector>

namespace quorvane::sound {

class QvSound;

/// Sounds that share a volume factor and a mute switch and pause and resume together. Each sound
/// is in at most one group; the sound holds its group, the group only points at its sounds (a sound
/// leaves in its destroy and its destructor). Held in std::shared_ptr: add stores the group in the
/// sound.
class QvSoundGroup : public std::enable_shared_from_this<QvSoundGroup> {
public:
    /// An empty, unmuted group of that volume factor. Make it with std::make_shared, since add needs the
    /// group shared.
    explicit QvSoundGroup(double volume = 1);
    QvSoundGroup(const QvSoundGroup&) = delete;
    QvSoundGroup& operator=(const QvSoundGroup&) = delete;

    /// False when the sound is a member already; takes it out of any other group first.
    bool add(QvSound* sound);
    /// False when the sound is not a member; its group is then left as it was.
    bool remove(QvSound* sound);
    /// Pauses every member that is playing, keeping its position.
    void pause();
    /// Resumes every paused member from where it was paused.
    void resume();
    /// 0 while muted, else the volume.
    double getVolume() const;

    /// The factor members multiply their volume by, whether or not the group is muted.
    double get_volume() const { return volume; }
    /// Not clamped: above 1 raises the members over their own volume.
    double set_volume(double value);
    /// Whether the group is muted: its members play at volume 0 meanwhile.
    bool get_muted() const { return muted; }
    /// Mutes or unmutes the members at once; the volume factor is kept.
    bool set_muted(bool value);

    /// In the order they joined.
    std::vector<QvSound*> sounds;
    /// The volume factor; set it through set_volume, so the members follow.
    double volume = 1;
    /// Whether the group is muted; set it through set_muted, so the members follow.
    bool muted = false;

private:
    void updateMembers();
};

}  // namespace quorvane::sound
