/*
 * Runs a service binary as a child process for a test and speaks HTTP to it. The constructor makes
 * an empty log file, forks, and blocks until the child prints its address; fetch can then be given
 * that endpoint, and logLines rereads the log from disk at every call. The destructor ends the
 * child before it removes the log.
 */
#include "ServiceProcess.h"

#include <csignal>
#include <curl/curl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace quorlin {

ServiceProcess::ServiceProcess(const std::string& binary, const std::vector<std::string>& arguments)
{
    // mkstemp writes the chosen name over the X's, so this must be a writable array. The
    // descriptor is closed at once because the child is given only the name.
    char pattern[] = "/tmp/service-log-XXXXXX";
    const int fd = ::mkstemp(pattern);
    if (fd < 0)
        throw std::runtime_error("mkstemp failed");
    ::close(fd);
    logPath_ = pattern;

    int out[2];
    if (::pipe(out) != 0)
        throw std::runtime_error("pipe failed");
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        std::vector<std::string> words = {binary};
        words.insert(words.end(), arguments.begin(), arguments.end());
        for (const char* word : {"--port", "0", "--log"})
            words.push_back(word);
        words.push_back(logPath_);
        // These pointers lead into the strings of words, so they are taken after its last
        // push_back; a later one could reallocate and leave them dangling.
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        ::execv(binary.c_str(), argv.data());
        // Reached only when execv fails. _exit keeps the child from running the exit handlers it
        // inherited from the test. The pipe then closes without output, so the parent reads an
        // empty line and throws.
        _exit(127);
    }
    ::close(out[1]);
    // The first line names the address once the socket listens.
    std::string line;
    char c;
    // Ends at the newline or at end of file, which comes only because the parent has already
    // closed its own write end.
    while (::read(out[0], &c, 1) == 1 && c != '\n')
        line += c;
    ::close(out[0]);
    const std::string prefix = "listening on ";
    if (!line.starts_with(prefix))
        throw std::runtime_error(binary + " did not start: " + line);
    endpoint_ = line.substr(prefix.size());
}

ServiceProcess::~ServiceProcess()
{
    // A pid of -1 would make kill signal every process it may. The wait has no time limit; it
    // reaps the child, which has thus stopped writing when the log is unlinked.
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    ::unlink(logPath_.c_str());
}

std::vector<std::string> ServiceProcess::logLines() const
{
    std::ifstream in(logPath_, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

namespace {

// libcurl takes any return value other than size * count as an error and aborts the transfer. The
// data has no terminating null, hence the explicit length.
std::size_t append(char* data, std::size_t size, std::size_t count, void* target)
{
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

} // namespace

Answer fetch(const std::string& endpoint, const std::string& target,
             const std::vector<std::string>& extraHeaders)
{
    Answer answer;
    CURL* curl = curl_easy_init();
    curl_slist* headers = nullptr;
    for (const std::string& header : extraHeaders)
        headers = curl_slist_append(headers, header.c_str());
    curl_easy_setopt(curl, CURLOPT_URL, endpoint.c_str());
    curl_easy_setopt(curl, CURLOPT_REQUEST_TARGET, target.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, append);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, append);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &answer.headers);
    const CURLcode result = curl_easy_perform(curl);
    if (result == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
        const char* type = nullptr;
        curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type);
        // The string belongs to the curl handle, so it is copied before the cleanup; it is null
        // when the answer had no Content-Type.
        answer.contentType = type ? type : "";
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    // Thrown only after the list and the handle are freed. An HTTP error such as 404 is no failure
    // here: it comes back in status.
    if (result != CURLE_OK)
        throw std::runtime_error(std::string("fetch failed: ") + curl_easy_strerror(result));
    return answer;
}

std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream data;
    data << in.rdbuf();
    return data.str();
}

} // namespace quorlin
