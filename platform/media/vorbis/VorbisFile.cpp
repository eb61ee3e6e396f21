#include "platform/media/vorbis/VorbisFile.h"

#include "platform/media/vorbis/VorbisStreamCheck.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace platform::media::vorbis {

// The decoder reads through callbacks, from a FILE or from bytes held here.
struct VorbisFile::Impl {
    OggVorbis_File vf{};
    bool opened = false;
    std::FILE* file = nullptr;
    std::vector<unsigned char> bytes;
    std::size_t pos = 0;

    ~Impl() { release(); }

    void release() {
        if (opened) ov_clear(&vf);
        opened = false;
        if (file) std::fclose(file);
        file = nullptr;
        bytes.clear();
        bytes.shrink_to_fit();
        pos = 0;
    }

    static size_t read(void* ptr, size_t size, size_t count, void* source) {
        Impl* self = static_cast<Impl*>(source);
        if (size == 0 || count == 0) return 0;
        if (self->file) return std::fread(ptr, size, count, self->file);
        std::size_t left = self->bytes.size() - self->pos;
        std::size_t items = std::min(count, left / size);
        std::memcpy(ptr, self->bytes.data() + self->pos, items * size);
        self->pos += items * size;
        return items;
    }

    static int seek(void* source, ogg_int64_t offset, int whence) {
        Impl* self = static_cast<Impl*>(source);
        if (self->file) return fseeko(self->file, static_cast<off_t>(offset), whence);
        long long base = whence == SEEK_SET   ? 0
                         : whence == SEEK_CUR ? static_cast<long long>(self->pos)
                                              : static_cast<long long>(self->bytes.size());
        long long target = base + offset;
        if (target < 0 || target > static_cast<long long>(self->bytes.size())) return -1;
        self->pos = static_cast<std::size_t>(target);
        return 0;
    }

    // Bytes in the whole source, for bounding what its headers claim.
    long long size() const {
        if (!file) return static_cast<long long>(bytes.size());
        const off_t here = ftello(file);
        if (here < 0 || fseeko(file, 0, SEEK_END) != 0) return -1;
        const off_t end = ftello(file);
        fseeko(file, here, SEEK_SET);
        return static_cast<long long>(end);
    }

    // Whether every Vorbis header of the source is one the decoder can take; the source is read
    // through once and left at its start.
    bool headersAreSafe() {
        VorbisStreamCheck check;
        if (!file) return check.feed(bytes.data(), bytes.size()) && check.finish();
        unsigned char chunk[1 << 16];
        bool fine = true;
        for (std::size_t got; fine && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
            fine = check.feed(chunk, got);
        fine = fine && !std::ferror(file) && check.finish();
        return fseeko(file, 0, SEEK_SET) == 0 && fine;
    }

    static long tell(void* source) {
        Impl* self = static_cast<Impl*>(source);
        if (self->file) return static_cast<long>(ftello(self->file));
        return static_cast<long>(self->pos);
    }
};

VorbisFile::VorbisFile(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

VorbisFile::~VorbisFile() = default;

bool VorbisFile::open() {
    // The FILE or the bytes stay ours: the callbacks have no close function, release() closes them.
    ov_callbacks callbacks{&Impl::read, &Impl::seek, nullptr, &Impl::tell};
    // The decoder divides by some setup values and loops over others unchecked, and leaks on some
    // failed opens: damaged headers never reach it.
    if (!impl_->headersAreSafe()) return false;
    if (ov_open_callbacks(impl_.get(), &impl_->vf, nullptr, 0, callbacks) != 0) return false;
    impl_->opened = true;
    vorbis_info* info = ov_info(&impl_->vf, -1);
    if (!info || info->channels < 1 || info->rate < MIN_RATE || info->rate > MAX_RATE) return false;
    channels_ = info->channels;
    sampleRate_ = static_cast<int>(info->rate);
    const long long bytes = impl_->size();
    maxFrames_ = bytes > 0 ? bytes * MAX_FRAMES_PER_BYTE : -1;
    ogg_int64_t total = ov_seekable(&impl_->vf) ? ov_pcm_total(&impl_->vf, -1) : OV_EINVAL;
    // The total comes from the last page's position, which a damaged file can set to anything.
    frames_ = total >= 0 && (maxFrames_ < 0 || total <= maxFrames_) ? static_cast<long long>(total) : -1;
    if (vorbis_comment* vc = ov_comment(&impl_->vf, -1)) {
        for (int i = 0; i < vc->comments; ++i) {
            std::string entry(vc->user_comments[i], static_cast<std::size_t>(vc->comment_lengths[i]));
            auto eq = entry.find('=');
            if (eq == std::string::npos) continue;
            std::string key = entry.substr(0, eq);
            for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            comments_.emplace_back(key, entry.substr(eq + 1));
        }
    }
    return true;
}

std::shared_ptr<VorbisFile> VorbisFile::fromFile(const std::string& path) {
    auto impl = std::make_unique<Impl>();
    impl->file = std::fopen(path.c_str(), "rb");
    if (!impl->file) return nullptr;
    std::shared_ptr<VorbisFile> vf(new VorbisFile(std::move(impl)));
    if (!vf->open()) return nullptr;
    return vf;
}

std::shared_ptr<VorbisFile> VorbisFile::fromBytes(const unsigned char* data, std::size_t size) {
    if (!data || size == 0) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->bytes.assign(data, data + size);
    std::shared_ptr<VorbisFile> vf(new VorbisFile(std::move(impl)));
    if (!vf->open()) return nullptr;
    return vf;
}

void VorbisFile::clear() {
    if (impl_) impl_->release();
}

bool VorbisFile::isOpen() const { return impl_ && impl_->opened; }

double VorbisFile::durationMs() const {
    if (frames_ < 0 || sampleRate_ <= 0) return -1;
    return static_cast<double>(frames_) * 1000.0 / sampleRate_;
}

long VorbisFile::read(std::int16_t* out, long maxFrames) {
    if (!isOpen() || ended_ || !out || maxFrames <= 0) return 0;
    long framesDone = 0;
    int holes = 0;
    while (framesDone < maxFrames) {
        int section = 0;
        long wantBytes = (maxFrames - framesDone) * channels_ * 2;
        long got = ov_read(&impl_->vf, reinterpret_cast<char*>(out + framesDone * channels_),
                           static_cast<int>(std::min<long>(wantBytes, 1 << 20)), 0, 2, 1, &section);
        if (got == OV_HOLE) {
            // A gap in the data: skip it, but give up on a stream that is nothing but gaps.
            if (++holes > 64) return framesDone > 0 ? framesDone : -1;
            continue;
        }
        if (got < 0) {
            // As after a failed seek, the decoder's state is not safe to read on with.
            ended_ = true;
            return framesDone > 0 ? framesDone : -1;
        }
        if (got == 0) break;
        // A chained stream may change its layout; its samples would be misread, so it ends here.
        vorbis_info* info = ov_info(&impl_->vf, section);
        if (!info || info->channels != channels_) return framesDone > 0 ? framesDone : -1;
        framesDone += got / (channels_ * 2);
    }
    return framesDone;
}

bool VorbisFile::seek(long long frame) {
    if (!isOpen() || ended_ || frame < 0) return false;
    if (!ov_seekable(&impl_->vf)) return frame == tell();
    if (ov_pcm_seek(&impl_->vf, static_cast<ogg_int64_t>(frame)) == 0) return true;
    // The decoder's state after a failed seek is not safe to use again: the stream ends here.
    ended_ = true;
    return false;
}

long long VorbisFile::tell() const {
    if (!isOpen() || ended_) return 0;
    ogg_int64_t t = ov_pcm_tell(&impl_->vf);
    return t < 0 ? 0 : static_cast<long long>(t);
}

}  // namespace platform::media::vorbis
