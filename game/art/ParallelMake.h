#pragma once
// Makes a set of named pieces of art at once on all the processor's cores: each maker is a pure function, so the
// result is the same as one after the other, only sooner (the art is made at every start of the game).
#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

// The cores this process may run on (a process pinned to one core is offered one, not the machine's count: more
// threads there only take turns, and the music's, made beside the pictures, took a share of the core for each).
inline std::size_t usableCores() {
#if defined(__linux__)
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0) return static_cast<std::size_t>(CPU_COUNT(&allowed));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

template <class T>
using ArtJobs = std::vector<std::pair<std::string, std::function<T()>>>;

template <class T>
std::map<std::string, T> makeInParallel(const ArtJobs<T>& jobs) {
    std::vector<T> made(jobs.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) made[i] = jobs[i].second();
    };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    const std::size_t helpers = 0;  // a page without threads: its processor count is no offer of any
#else
    const std::size_t helpers = jobs.empty()
                                    ? 0
                                    : std::min<std::size_t>(std::max<std::size_t>(1, usableCores()), jobs.size()) - 1;
#endif
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    for (std::size_t t = 0; t < helpers; ++t) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the ones running, and this one, make the rest
        }
    }
    work();
    for (std::thread& thread : threads) thread.join();
    std::map<std::string, T> out;
    for (std::size_t i = 0; i < jobs.size(); ++i) out[jobs[i].first] = std::move(made[i]);
    return out;
}
