/*
 * Installs a terminate handler that writes a prepared message and exits when the current exception
 * is std::bad_alloc, and otherwise hands over to the handler that was there before.
 */
#include "cli/out_of_memory.hpp"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

#include "common/message_text.hpp"

namespace quorvex::cli {
namespace {

// Made in advance: when it is needed, nothing more can be allocated.
std::string message;
int status = 1;
std::terminate_handler previous = nullptr;

[[noreturn]] void OnTerminate() {
    if (const std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::bad_alloc&) {
            std::fwrite(message.data(), 1, message.size(), stderr);
            // Skips destructors and exit handlers, which might allocate again.
            std::_Exit(status);
        } catch (...) {
        }
    }
    if (previous) previous();
    std::abort();
}

}  // namespace

void ReportOutOfMemoryAtTerminate(const std::string& inputName, int exitStatus) {
    message = "quorvex: " + Printable(inputName) + ": not enough memory\n";
    status = exitStatus;
    // A later call must not store OnTerminate as its own predecessor, or it would call itself
    // without end.
    if (std::get_terminate() != OnTerminate) previous = std::set_terminate(OnTerminate);
}

}  // namespace quorvex::cli
