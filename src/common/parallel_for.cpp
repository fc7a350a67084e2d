#include "common/parallel_for.hpp"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <vector>

#ifdef _WIN32
#include <thread>
#else
#include <pthread.h>
#endif

namespace quorvex {
namespace {

// Threads that run one body each and are joined when this goes. Fewer than
// asked are started when the system has no more to give.
#ifdef _WIN32
class HelperThreads {
public:
    HelperThreads(std::size_t count, const std::function<void()>& body) {
        try {
            threads_.reserve(count);
            while (threads_.size() < count) threads_.emplace_back(body);
        } catch (...) {
            // Out of threads or memory: the threads started do it all.
        }
    }
    HelperThreads(const HelperThreads&) = delete;
    HelperThreads& operator=(const HelperThreads&) = delete;
    ~HelperThreads() {
        for (std::thread& thread : threads_) thread.join();
    }

private:
    std::vector<std::thread> threads_;
};
#else
// Started without a state of std::thread's: that state is allocated here and
// freed by the helper, whose first free sets up an allocator arena of its
// own, a mapping made and partly unmapped while the other threads run.
class HelperThreads {
public:
    HelperThreads(std::size_t count, const std::function<void()>& body) {
        try {
            threads_.reserve(count);
        } catch (...) {
            return;
        }
        void* argument = const_cast<std::function<void()>*>(&body);
        for (pthread_t thread; threads_.size() < count && pthread_create(&thread, nullptr, &Run, argument) == 0;)
            threads_.push_back(thread);
    }
    HelperThreads(const HelperThreads&) = delete;
    HelperThreads& operator=(const HelperThreads&) = delete;
    ~HelperThreads() {
        for (const pthread_t thread : threads_) pthread_join(thread, nullptr);
    }

private:
    static void* Run(void* body) {
        (*static_cast<const std::function<void()>*>(body))();
        return nullptr;
    }

    std::vector<pthread_t> threads_;
};
#endif

}  // namespace

void ForEachIndex(std::size_t count, std::size_t threads, const std::function<void(std::size_t)>& work,
                  const std::function<void()>& atStart) {
    std::atomic<std::size_t> next{0};
    std::mutex failureLock;
    std::exception_ptr failure;
    const auto drain = [&]() noexcept {
        try {
            for (std::size_t i = next++; i < count; i = next++) work(i);
        } catch (...) {
            const std::lock_guard lock(failureLock);
            if (!failure) failure = std::current_exception();
            next = count;
        }
    };
    {
        const std::function<void()> helper = [&] {
            if (atStart) atStart();
            drain();
        };
        const HelperThreads helpers(std::max(std::min(threads, count), std::size_t{1}) - 1, helper);
        drain();
    }
    if (failure) std::rethrow_exception(failure);
}

}  // namespace quorvex
