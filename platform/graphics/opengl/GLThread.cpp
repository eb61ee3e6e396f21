#include "platform/graphics/opengl/GLThread.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

#include "runtime/Error.h"

namespace platform::graphics::opengl {

namespace {
thread_local GLThread* drawingThread = nullptr;

std::vector<GLThread*>& running() {
    static std::vector<GLThread*> threads;
    return threads;
}

void stopAllAtExit() {
    // Copied: each stop takes its thread off the list.
    std::vector<GLThread*> threads = running();
    for (GLThread* t : threads) t->stop();
}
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

GLThread::GLThread(std::function<bool()> attach, std::function<void()> detach)
    : attach_(std::move(attach)), detach_(std::move(detach)) {
    blocks_.push_back(std::make_unique<Block>());
    recording_ = blocks_.back().get();
    free_.reserve(kQueue + 1);
    thread_ = SDL_CreateThread(
        [](void* self) {
            static_cast<GLThread*>(self)->run();
            return 0;
        },
        "drawing", this);
    if (!thread_) throw runtime::Error(std::string("Cannot start the drawing thread: ") + SDL_GetError());
    // The list is made first so that it outlives the handler, which runs before it is destroyed.
    running().reserve(4);
    static const bool stopsAtExit = std::atexit(&stopAllAtExit) == 0;
    (void)stopsAtExit;
    running().push_back(this);
}

GLThread::~GLThread() { stop(); }

void GLThread::stop() {
    if (stopped_) return;
    if (!broken_) finish();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_.notify_one();
    SDL_WaitThread(thread_, nullptr);
    thread_ = nullptr;
    stopped_ = true;
    std::erase(running(), this);
    if (current_ == this) current_ = nullptr;
}

bool GLThread::breakIfDrawingThread(std::chrono::milliseconds grace) {
    GLThread* self = drawingThread;
    if (!self) return false;
    {
        // Told under the lock: a poster that sees it may end this object at once.
        std::lock_guard lock(self->mutex_);
        self->broken_ = true;
        self->done_.notify_all();
    }
    std::this_thread::sleep_for(grace);
    return true;
}

template <class Ready>
bool GLThread::await(std::unique_lock<std::mutex>& lock, Ready ready) {
    done_.wait(lock, [&] { return ready() || broken_; });
    if (!broken_) return true;
    lock.unlock();
    if (!toldBroken_) {
        toldBroken_ = true;
        if (onBroken_) onBroken_();
    }
    return false;
}

std::uint64_t GLThread::hand() {
    if (stopped_) {
        recording_->commands.clear();
        recording_->data.clear();
        return handed_;
    }
    if (recording_->commands.size() == 0) return handed_;
    std::unique_lock lock(mutex_);
    if (!await(lock, [&] { return queued_ < kQueue; })) {
        recording_->commands.clear();
        recording_->data.clear();
        return handed_;
    }
    queue_[(head_ + queued_) % kQueue] = recording_;
    ++queued_;
    ++handed_;
    if (!free_.empty()) {
        recording_ = free_.back();
        free_.pop_back();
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
    await(lock, [&] { return finished_ >= n; });
}

void GLThread::endFrame() {
    if (recording_->commands.size() == 0) post([](const std::byte*) {});  // a frame is always counted
    recording_->endsFrame = true;
    hand();
    if (stopped_) return;
    ++frames_;
    std::unique_lock lock(mutex_);
    await(lock, [&] { return framesDrawn_ + 1 >= frames_; });
}

void GLThread::execute(const Block& b) {
    const std::byte* data = b.data.begin();
    for (std::size_t at = 0; at < b.commands.size();) {
        Header h;
        std::memcpy(&h, b.commands.begin() + at, sizeof h);
        h.run(b.commands.begin() + at + kHeader, data);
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
        execute(*b);
        if (readResets_) resetStatus_.store(int(glGetGraphicsResetStatusARB()), std::memory_order_release);
        {
            std::lock_guard lock(mutex_);
            head_ = (head_ + 1) % kQueue;
            --queued_;
            ++finished_;
            if (b->endsFrame) ++framesDrawn_;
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
