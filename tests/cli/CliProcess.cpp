/*
 * Starts a child process with chosen arguments, input and environment, and collects its output,
 * error output and exit code for tests to compare. RunCli and RunProgram both end in Run, which
 * builds the environment, spawns the child on three pipes, serves them in one poll loop and then
 * reaps the child. Produced compares the result with what was expected and prints mismatches
 * through Escaped. A failing system call that Run checks throws std::runtime_error, while a child
 * that merely exits with an error is an ordinary result.
 */
#include "CliProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace stvor::cli_test {

namespace {

// Reads errno for its message, so nothing that may change errno should come between the failed
// call and this one.
[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

// Both ends are close-on-exec, so the child keeps only the copies made on descriptors 0 to 2. An
// inherited write end of its own input would keep it from ever seeing end of file. Run closes the
// ends itself.
struct Pipe {
    int read = -1;
    int write = -1;
    Pipe() {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) Fail("pipe2");
        read = fds[0];
        write = fds[1];
    }
};

// "LC_" matches as a prefix, covering LC_ALL and LC_NUMERIC alike; the other names include their
// "=" and so match whole.
bool IsLocaleSetting(const char* entry) {
    return std::strncmp(entry, "LC_", 3) == 0 || std::strncmp(entry, "LANG=", 5) == 0 ||
           std::strncmp(entry, "LANGUAGE=", 9) == 0 || std::strncmp(entry, "LOCPATH=", 8) == 0;
}

std::string NameOf(const std::string& entry) {
    return entry.substr(0, entry.find('='));
}

// Later entries replace earlier ones of the same name, the LC_ALL=C put in here included: an extra
// "LC_ALL=" leaves LC_ALL empty, which lets LC_NUMERIC or LANG take effect.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry) {
        if (!IsLocaleSetting(*entry)) env.emplace_back(*entry);
    }
    env.emplace_back("LC_ALL=C");
    for (const std::string& entry : extra) {
        std::erase_if(env, [&](const std::string& e) { return NameOf(e) == NameOf(entry); });
        env.push_back(entry);
    }
    return env;
}

// The pointers lead into `strings`, which must outlive them unchanged. The closing null is how the
// spawn calls find the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

ProcessResult Run(const std::string& program, bool searchPath, const std::vector<std::string>& args,
                  const ProcessOptions& options) {
    // A child that stops reading early must not kill the test with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);

    Pipe in, out, err;
    int outFile = -1;
    if (!options.stdoutPath.empty()) {
        outFile = open(options.stdoutPath.c_str(), O_WRONLY | O_CLOEXEC);
        if (outFile < 0) Fail("open " + options.stdoutPath);
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int inFile = options.stdinFd;
    if (!options.stdinPath.empty()) {
        inFile = open(options.stdinPath.c_str(), O_RDONLY | O_CLOEXEC);
        if (inFile < 0) Fail("open " + options.stdinPath);
    }
    // dup2 leaves the new descriptor without close-on-exec, so it survives into the program. A
    // file named by stdinPath goes before stdinFd, and the pipe serves when neither is given.
    posix_spawn_file_actions_adddup2(&actions, inFile >= 0 ? inFile : in.read, 0);
    posix_spawn_file_actions_adddup2(&actions, outFile >= 0 ? outFile : out.write, 1);
    posix_spawn_file_actions_adddup2(&actions, err.write, 2);

    std::vector<std::string> argStrings{program};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<std::string> envStrings = ChildEnvironment(options.env);
    std::vector<char*> argv = Pointers(argStrings);
    std::vector<char*> envp = Pointers(envStrings);

    pid_t pid = 0;
    const int spawned =
        searchPath
            ? posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data())
            : posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its copies of the child's ends: while it held out.write or err.write,
    // reading the other end would never reach end of file and the loop below would not finish.
    close(in.read);
    close(out.write);
    close(err.write);
    if (outFile >= 0) close(outFile);
    // Only a file opened here is closed; stdinFd stays the caller's.
    if (!options.stdinPath.empty()) close(inFile);
    if (spawned != 0) {
        // posix_spawn returns its error instead of setting errno, where Fail looks for it.
        errno = spawned;
        close(in.write);
        close(out.read);
        close(err.read);
        Fail("posix_spawn " + program);
    }

    // Feed and drain at once, so that a large batch cannot fill one pipe
    // while the other side waits on the other.
    fcntl(in.write, F_SETFL, O_NONBLOCK);
    ProcessResult result;
    std::size_t fed = 0;
    int inFd = in.write;
    if (options.input.empty()) {
        close(inFd);
        inFd = -1;
    }
    int outFd = out.read;
    int errFd = err.read;
    // A finished stream is marked -1, which poll skips, leaving its revents 0. The loop ends once
    // all three are finished.
    while (inFd >= 0 || outFd >= 0 || errFd >= 0) {
        pollfd fds[3] = {{inFd, POLLOUT, 0}, {outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
        if (poll(fds, 3, -1) < 0) {
            if (errno == EINTR) continue;
            Fail("poll");
        }
        if (inFd >= 0 && fds[0].revents) {
            // A write may take only part: if 65536 of 100000 bytes go through, the next one starts
            // at offset 65536. EAGAIN means try again later; another error, such as EPIPE from a
            // child that stopped reading, ends the feeding without failing the run.
            const ssize_t n = write(inFd, options.input.data() + fed, options.input.size() - fed);
            if (n > 0) fed += static_cast<std::size_t>(n);
            if ((n < 0 && errno != EAGAIN) || fed == options.input.size()) {
                close(inFd);
                inFd = -1;
            }
        }
        std::string* sinks[3] = {nullptr, &result.out, &result.err};
        int* fdsOf[3] = {nullptr, &outFd, &errFd};
        for (int i = 1; i < 3; ++i) {
            // Any event leads to a read, not just POLLIN: a hang-up may come alone, and only the
            // read returning 0 closes the stream.
            if (*fdsOf[i] < 0 || !fds[i].revents) continue;
            char buffer[65536];
            const ssize_t n = read(*fdsOf[i], buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close(*fdsOf[i]);
                *fdsOf[i] = -1;
            }
        }
    }

    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) Fail("waitpid");
    }
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace

const std::string& CliPath() {
    // Worked out on the first call and kept, so a later change to STVOR_CLI has no effect. An
    // empty value counts as unset.
    static const std::string path = [] {
        const char* named = std::getenv("STVOR_CLI");
        return std::string(named && *named ? named : STVOR_CLI_PATH);
    }();
    return path;
}

bool CliIsBigEndian() {
    // An ELF file starts with "\177ELF" and its class; then comes its byte
    // order: 1 little-endian, 2 big-endian.
    std::ifstream file(CliPath(), std::ios::binary);
    char header[6] = {};
    file.read(header, sizeof header);
    // A file that is missing or shorter than six bytes leaves the stream failed, which gives
    // false.
    return file && std::string_view(header, 4) == "\177ELF" && header[5] == 2;
}

ProcessResult RunCli(const std::vector<std::string>& args, const ProcessOptions& options) {
    const char* emulator = std::getenv("STVOR_CLI_EMULATOR");
    // The program's own path is used as it stands; an emulator is looked up in PATH and gets that
    // path as its first argument.
    if (!emulator || !*emulator) return Run(CliPath(), false, args, options);
    std::vector<std::string> emulatedArgs{CliPath()};
    emulatedArgs.insert(emulatedArgs.end(), args.begin(), args.end());
    return Run(emulator, true, emulatedArgs, options);
}

ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const ProcessOptions& options) {
    return Run(program, true, args, options);
}

std::string DescribedCommand(const std::vector<std::string>& args) {
    std::string text = "stvor-cli";
    for (const std::string& arg : args)
        text += " \"" + Escaped(arg) + "\"";
    return text;
}

std::string Escaped(const std::string& bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    for (const char c : bytes) {
        // Where char is signed, bytes from 0x80 up are negative and would index kHex wrongly. As
        // unsigned, 0xD9 gives 13 and 9, written \xD9.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '\n': text += "\\n"; break;
        case '\r': text += "\\r"; break;
        case '\t': text += "\\t"; break;
        case '\\': text += "\\\\"; break;
        default:
            if (byte < 0x20 || byte >= 0x7F) {
                text += "\\x";
                text += kHex[byte >> 4];
                text += kHex[byte & 0xF];
            } else {
                text += c;
            }
        }
    }
    return text;
}

::testing::AssertionResult Produced(const ProcessResult& result, const std::string& out,
                                    const std::string& err, int exitCode) {
    if (result.out == out && result.err == err && result.exitCode == exitCode) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "\n  stdout \"" << Escaped(result.out) << "\"\n    want \"" << Escaped(out)
           << "\"\n  stderr \"" << Escaped(result.err) << "\"\n    want \"" << Escaped(err)
           << "\"\n  exit " << result.exitCode << ", want " << exitCode;
}

// EXPECT_TRUE lets the remaining cases run after one fails, and the trace names the case.
void ExpectCliCases(const std::vector<CliCase>& cases) {
    for (const CliCase& c : cases) {
        SCOPED_TRACE(c.name);
        ProcessOptions options;
        options.input = c.input;
        EXPECT_TRUE(Produced(RunCli(c.args, options), c.out, c.err, c.exitCode));
    }
}

} // namespace stvor::cli_test
