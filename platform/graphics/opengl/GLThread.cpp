#include "platform/graphics/opengl/GLThread.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/system/Switch.h"
#include "runtime/Error.h"

namespace platform::graphics::opengl {

namespace {
thread_local GLThread* drawingThread = nullptr;

std::vector<GLThread*>& running() {
    static std::vector<GLThread*> threads;
    return threads;
}

void stopAllAtExit() {
    // A drawing thread that ends the process itself (a library it calls into exits) would wait for
    // its own calls here, for good; what it was drawing stops with it.
    if (drawingThread) return;
    GLThread::stopAll();
}

const char* errorName(unsigned e) {
    switch (e) {
        case GL_INVALID_ENUM:
            return "invalid enum";
        case GL_INVALID_VALUE:
            return "invalid value";
        case GL_INVALID_OPERATION:
            return "invalid operation";
        case GL_INVALID_FRAMEBUFFER_OPERATION:
            return "invalid framebuffer operation";
        case GL_OUT_OF_MEMORY:
            return "out of memory";
        default:
            return "error";
    }
}

// A stream of errors (a broken context reports one after every call) is cut short.
constexpr int kErrorsShown = 50;
}  // namespace

std::byte* GLThread::Bytes::grow(std::size_t n) {
    if (size_ + n > capacity_) {
        std::size_t capacity = std::max({size_ + n, capacity_ * 2, std::size_t(64 * 1024)});
        std::unique_ptr<std::byte[], Free> bytes(
            static_cast<std::byte*>(::operator new[](capacity, std::align_val_t(kAlign))));
        if (size_) std::memcpy(bytes.get(), bytes_.get(), size_);
        bytes_ = std::move(bytes);
        capacity_ = capacity;
    }
    std::byte* at = bytes_.get() + size_;
    size_ += n;
    return at;
}

#ifdef QV_GL_CHECK
std::atomic<bool> GLThread::checking_{true};
#else
std::atomic<bool> GLThread::checking_{false};
#endif

GLThread::Mode GLThread::modeFromEnvironment(bool shownSafe) {
    static const system::Switch& thread = system::Switch::named("QV_GL_THREAD");
    return thread.setting().value_or(shownSafe) ? Mode::Threaded : Mode::Inline;
}

GLThread::GLThread(std::function<bool()> attach, std::function<void()> detach, Mode mode)
    : attach_(std::move(attach)), detach_(std::move(detach)), inline_(mode == Mode::Inline) {
    if (inline_) {
        attached_ = attach_();
        return;
    }
    // The one recorded, the frame before it being drawn, and one for what is handed over while it
    // is: each takes its room in the first frames, so a stall later grows no new one.
    for (int i = 0; i < kBlocks; ++i) blocks_.push_back(std::make_unique<Block>());
    recording_ = blocks_.front().get();
    free_.reserve(kQueue + 1);
    for (int i = 1; i < kBlocks; ++i) free_.push_back(blocks_[i].get());
    thread_ = SDL_CreateThread(
        [](void* self) {
            static_cast<GLThread*>(self)->run();
            return 0;
        },
        kThreadName, this);
    if (!thread_) throw runtime::Error(std::string("Cannot start the drawing thread: ") + SDL_GetError());
    // The list is made first so that it outlives the handler, which runs before it is destroyed.
    running().reserve(4);
    static const bool stopsAtExit = std::atexit(&stopAllAtExit) == 0;
    (void)stopsAtExit;
    running().push_back(this);
}

GLThread::~GLThread() { stop(); }

void GLThread::stopAll() {
    // Copied: each stop takes its thread off the list.
    std::vector<GLThread*> threads = running();
    for (GLThread* t : threads) t->stop();
}

void GLThread::refuseOtherThread() {
    throw runtime::Error(
        "A window's GL calls are made from the thread that opened it, and this is another thread");
}

void GLThread::setCurrent(GLThread* thread) {
    if (thread) thread->checkPoster();
    if (thread && thread->stopped_) thread = nullptr;
    current_.store(thread, std::memory_order_relaxed);
    // Inline, the context itself is made current on this thread (at no cost when it already is).
    if (thread && thread->inline_) thread->attach_();
}

void GLThread::stop() {
    if (stopped_) return;
    if (inline_) {
        if (current() == this) {
            detach_();
            current_.store(nullptr, std::memory_order_relaxed);
        }
        stopped_ = true;
        return;
    }
    bool parked = false;
    {
        std::unique_lock lock(mutex_);
        const bool broken = broken_;
        lock.unlock();
        if (!broken) wait(hand());
        lock.lock();
        stopping_ = true;
        // A broken thread is waited for until it has left the block it broke in.
        done_.wait(lock, [&] { return !broken_ || left_ || parked_; });
        parked = parked_;
    }
    work_.notify_one();
    if (parked)
        SDL_DetachThread(thread_);  // it waits in the display library until the process ends
    else
        SDL_WaitThread(thread_, nullptr);
    thread_ = nullptr;
    stopped_ = true;
    std::erase(running(), this);
    if (current() == this) current_.store(nullptr, std::memory_order_relaxed);
}

bool GLThread::breakIfDrawingThread() {
    GLThread* self = drawingThread;
    if (!self) return false;
    std::lock_guard lock(self->mutex_);
    self->broken_ = true;
    self->brokenIn_ = self->finished_ + 1;
    self->dropping_ = true;
    self->done_.notify_all();
    return true;
}

void GLThread::parkDrawingThread() {
    if (GLThread* self = drawingThread) {
        std::lock_guard lock(self->mutex_);
        self->parked_ = true;
        self->done_.notify_all();
    }
    for (;;) pause();
}

void GLThread::check(const CallSite& site) {
    const GLenum e = glGetError();
    if (e == GL_NO_ERROR) return;
    if (!seenError_) seenError_ = e;
    const int shown = errorsShown_++;
    if (shown > kErrorsShown) return;
    if (shown == kErrorsShown) {
        std::fputs("Further GL errors of this window are not shown\n", stderr);
        return;
    }
    std::fprintf(stderr, "GL error 0x%04X (%s) after gl::%s, called from %s:%u (%s)\n", e, errorName(e),
                 site.name, site.where.file_name(), unsigned(site.where.line()), site.where.function_name());
}

unsigned GLThread::takeError() {
    unsigned e = seenError_;
    seenError_ = 0;
    return e ? e : glGetError();
}

template <class Ready>
bool GLThread::await(std::unique_lock<std::mutex>& lock, Ready ready) {
    done_.wait(lock, [&] { return ready() || broken_; });
    if (!broken_) return true;
    if (!toldBroken_) {
        toldBroken_ = true;
        lock.unlock();
        if (onBroken_) onBroken_();
        lock.lock();
    }
    return false;
}

std::uint64_t GLThread::hand() {
    if (stopped_) {
        recording_->commands.clear();
        recording_->data.clear();
        return kDropped;
    }
    if (recording_->commands.size() == 0) return handed_;
    std::unique_lock lock(mutex_);
    if (!await(lock, [&] { return queued_ < kQueue; })) {
        recording_->commands.clear();
        recording_->data.clear();
        return kDropped;
    }
    frameBytes_ += recording_->commands.size() + recording_->data.size();
    queue_[(head_ + queued_) % kQueue] = recording_;
    ++queued_;
    ++handed_;
    if (!free_.empty()) {
        // The one freed longest ago: all of them stay in turn, so each keeps the room of a frame.
        recording_ = free_.front();
        free_.erase(free_.begin());
    } else {
        blocks_.push_back(std::make_unique<Block>());
        recording_ = blocks_.back().get();
    }
    lock.unlock();
    work_.notify_one();
    return handed_;
}

void GLThread::wait(std::uint64_t n) {
    if (stopped_) return;
    std::unique_lock lock(mutex_);
    if (await(lock, [&] { return finished_ >= n; })) return;
    // Broken: a block after the one it broke in is never made; in that one, the calls after the
    // break are dropped once the thread has left it.
    done_.wait(lock, [&] { return finished_ >= n || n > brokenIn_ || left_ || parked_; });
}

void GLThread::tellIfBroken() {
    checkPoster();
    if (inline_ || stopped_) return;
    std::unique_lock lock(mutex_);
    await(lock, [] { return true; });
}

void GLThread::endFrame() {
    checkPoster();
    if (inline_ || stopped_) {
        lastFrame_ = {frameCalls_, frameWaits_, 0};
        frameCalls_ = frameWaits_ = 0;
        return;
    }
    if (recording_->commands.size() == 0) record([](const std::byte*) {}, {});  // a frame is always counted
    recording_->endsFrame = true;
    hand();
    ++frames_;
    lastFrame_ = {frameCalls_, frameWaits_, frameBytes_};
    frameCalls_ = frameWaits_ = 0;
    std::unique_lock lock(mutex_);
    if (!await(lock, [&] { return framesDrawn_ + 1 >= frames_; })) return;
    trim(frameBytes_);
    frameBytes_ = 0;
}

void GLThread::trim(std::size_t frameBytes) {
    // Room for a few frames like the last stays; a burst's room goes once a frame has not needed it.
    const std::size_t keep = 4 * frameBytes + (std::size_t(1) << 20);
    for (Block* b : free_)
        if (b->room() > keep) b->commands.release(), b->data.release();
    if (recording_->room() > keep && recording_->commands.size() == 0 && recording_->data.size() == 0)
        recording_->commands.release(), recording_->data.release();
}

std::size_t GLThread::heldBytes() {
    checkPoster();
    std::lock_guard lock(mutex_);
    std::size_t held = 0;
    for (const auto& b : blocks_) held += b->room();
    return held;
}

void GLThread::execute(const Block& b) {
    const std::byte* data = b.data.begin();
    const bool checks = checking();
    for (std::size_t at = 0; at < b.commands.size();) {
        Header h;
        std::memcpy(&h, b.commands.begin() + at, sizeof h);
        h.run(b.commands.begin() + at + kHeader, data);
        if (dropping_) return;  // the call broke the thread: nothing after it is made
        if (checks && h.site.name) check(h.site);
        at += h.size;
    }
}

void GLThread::run() {
    drawingThread = this;
    attached_ = attach_();
    for (;;) {
        Block* b = nullptr;
        {
            std::unique_lock lock(mutex_);
            work_.wait(lock, [&] { return queued_ > 0 || stopping_; });
            if (queued_ == 0) break;
            b = queue_[head_];
        }
        if (!dropping_) execute(*b);
        {
            std::lock_guard lock(mutex_);
            head_ = (head_ + 1) % kQueue;
            --queued_;
            if (!dropping_) {
                ++finished_;
                if (b->endsFrame) ++framesDrawn_;
            } else {
                left_ = true;
            }
            b->commands.clear();
            b->data.clear();
            b->endsFrame = false;
            free_.push_back(b);
        }
        done_.notify_all();
    }
    detach_();
    drawingThread = nullptr;
}

}  // namespace platform::graphics::opengl
