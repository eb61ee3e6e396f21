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
    explicit QvSoundGroup(double volume = 1);
    QvSoundGroup(const QvSoundGroup&) = delete;
    QvSoundGroup& operator=(const QvSoundGroup&) = delete;

    /// False when the sound is a member already; takes it out of any other group first.
    bool add(QvSound* sound);
    /// False when the sound is not a member; its group is then left as it was.
    bool remove(QvSound* sound);
    void pause();
    void resume();
    /// 0 while muted, else the volume.
    double getVolume() const;

    double get_volume() const { return volume; }
    /// Not clamped: above 1 raises the members over their own volume.
    double set_volume(double value);
    bool get_muted() const { return muted; }
    bool set_muted(bool value);

    /// In the order they joined.
    std::vector<QvSound*> sounds;
    double volume = 1;
    bool muted = false;

private:
    void updateMembers();
};

}  // namespace quorvane::sound
