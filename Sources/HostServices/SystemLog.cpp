#include "SystemLog.h"

#include "Foundation/Log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace glimmets::SystemLog {

void write(std::string_view component, std::string_view message) {
    static std::mutex mutex;
    std::string line;
    line.reserve(component.size() + message.size() + 3);
    line.append(component).append(": ");
    for (char c : message) line.push_back(c == '\n' ? ' ' : c);  // one event, one line
    line.push_back('\n');
    std::lock_guard lock(mutex);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

void install() {
    setLogSink([](std::string_view component, std::string_view message) { write(component, message); });
}

}  // namespace glimmets::SystemLog
