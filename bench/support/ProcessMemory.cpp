#include "ProcessMemory.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace quorlin {

namespace {

// Parent of each live process, from the fourth field of /proc/<pid>/stat.
std::multimap<pid_t, pid_t> childrenByParent()
{
    std::multimap<pid_t, pid_t> children;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;
        // The command name is in parentheses and may hold blanks; fields follow the last ')'.
        const std::size_t close = line.rfind(')');
        if (close == std::string::npos)
            continue;
        std::istringstream fields(line.substr(close + 1));
        std::string state;
        pid_t parent = 0;
        fields >> state >> parent;
        children.emplace(parent, static_cast<pid_t>(std::stol(name)));
    }
    return children;
}

long pssOfProcessKb(pid_t pid)
{
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string key;
    long value = 0;
    while (rollup >> key) {
        if (key == "Pss:" && rollup >> value)
            return value;
        rollup.ignore(1 << 20, '\n');
    }
    return 0;
}

struct TreeMember
{
    pid_t pid;
    std::size_t parent; // index in the tree; the root's is its own
};

// Breadth first: every parent comes before its children.
std::vector<TreeMember> processTreeMembers(pid_t root)
{
    const auto children = childrenByParent();
    std::vector<TreeMember> tree{{root, 0}};
    for (std::size_t i = 0; i < tree.size(); ++i) {
        const auto [first, last] = children.equal_range(tree[i].pid);
        for (auto it = first; it != last; ++it)
            tree.push_back({it->second, i});
    }
    return tree;
}

// The arguments a process was started with (NUL-separated in /proc/<pid>/cmdline).
std::vector<std::string> argumentsOf(pid_t pid)
{
    std::ifstream cmdline("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
    std::vector<std::string> arguments;
    std::string argument;
    while (std::getline(cmdline, argument, '\0'))
        arguments.push_back(argument);
    return arguments;
}

// A zygote's children keep its command line: the sandboxed zygote forks the renderers. With the
// namespace sandboxes (an ordinary user) the zygote started is the init of a PID namespace and
// the zygote that forks is its child; so below a zygote, a process with children of its own is
// a zygote too (its parent is then renamed "zygote-init", see pssByProcess), a leaf a renderer.
std::string roleOf(pid_t pid, bool isRoot, const std::string& parentRole, bool hasChildren)
{
    if (isRoot)
        return "program";
    if (parentRole == "zygote")
        return hasChildren ? "zygote" : "renderer";
    if (parentRole == "zygote-unsandboxed")
        return "zygote-child";
    const std::vector<std::string> arguments = argumentsOf(pid);
    std::string type;
    bool unsandboxed = false;
    for (const std::string& argument : arguments) {
        if (argument.rfind("--type=", 0) == 0)
            type = argument.substr(7);
        else if (argument == "--no-zygote-sandbox")
            unsandboxed = true;
    }
    if (type == "zygote" && unsandboxed)
        return "zygote-unsandboxed";
    if (!type.empty())
        return type;
    if (arguments.empty())
        return "unknown";
    return std::filesystem::path(arguments.front()).filename();
}

std::string nameOf(std::string role)
{
    for (char& c : role)
        if (c == '-')
            c = '_';
    return role;
}

// The physical frames of a process's resident pages (each once), from /proc/<pid>/pagemap over
// the mappings smaps lists with resident pages. Empty when the frames cannot be read (they
// read as 0 without CAP_SYS_ADMIN).
std::vector<std::uint64_t> residentFrames(pid_t pid)
{
    std::vector<std::uint64_t> frames;
    const std::string base = "/proc/" + std::to_string(pid);
    const int pagemap = open((base + "/pagemap").c_str(), O_RDONLY);
    if (pagemap < 0)
        return frames;
    std::ifstream smaps(base + "/smaps");
    std::string line;
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    const long pageSize = sysconf(_SC_PAGESIZE);
    std::vector<std::uint64_t> entries;
    while (std::getline(smaps, line)) {
        unsigned long long first = 0;
        unsigned long long last = 0;
        long rssKb = 0;
        if (std::sscanf(line.c_str(), "%llx-%llx ", &first, &last) == 2) {
            start = first;
            end = last;
        } else if (std::sscanf(line.c_str(), "Rss: %ld kB", &rssKb) == 1 && rssKb > 0) {
            entries.resize((end - start) / pageSize);
            const off_t offset = static_cast<off_t>(start / pageSize * sizeof(std::uint64_t));
            const ssize_t bytes =
                pread(pagemap, entries.data(), entries.size() * sizeof(std::uint64_t), offset);
            for (ssize_t i = 0; i < bytes / static_cast<ssize_t>(sizeof(std::uint64_t)); ++i) {
                const std::uint64_t entry = entries[i];
                const std::uint64_t frame = entry & ((1ULL << 55) - 1);
                if ((entry >> 63) & 1 && frame != 0) // present, frame known
                    frames.push_back(frame);
            }
        }
    }
    close(pagemap);
    std::sort(frames.begin(), frames.end());
    frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
    return frames;
}

// Each process's share of the tree's resident pages, every page divided among the processes of
// the tree that map it. Unlike the kernel's PSS this does not drop when some other program on
// the machine maps the same libraries. Empty when the frames cannot be read.
std::vector<long> pssWithinTreeKb(const std::vector<pid_t>& pids)
{
    std::vector<std::vector<std::uint64_t>> framesOf;
    std::unordered_map<std::uint64_t, int> sharers;
    for (const pid_t pid : pids) {
        framesOf.push_back(residentFrames(pid));
        if (framesOf.back().empty())
            return {};
        for (const std::uint64_t frame : framesOf.back())
            ++sharers[frame];
    }
    const double pageKb = static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024;
    std::vector<long> pss;
    for (const auto& frames : framesOf) {
        double kb = 0;
        for (const std::uint64_t frame : frames)
            kb += pageKb / sharers[frame];
        pss.push_back(static_cast<long>(kb + 0.5));
    }
    return pss;
}

// The role of each member of a tree, in the members' order (parents come first).
std::vector<std::string> rolesOf(const std::vector<TreeMember>& members)
{
    std::vector<bool> hasChildren(members.size(), false);
    for (std::size_t i = 1; i < members.size(); ++i)
        hasChildren[members[i].parent] = true;
    std::vector<std::string> roles;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const std::string parentRole = i == 0 ? "" : roles[members[i].parent];
        roles.push_back(roleOf(members[i].pid, i == 0, parentRole, hasChildren[i]));
    }
    // Parents come first, so a zygote's role is settled before its child zygote renames it.
    for (std::size_t i = 1; i < members.size(); ++i)
        if (roles[i] == "zygote" && roles[members[i].parent] == "zygote")
            roles[members[i].parent] = "zygote-init";
    return roles;
}

} // namespace

std::vector<pid_t> processTree(pid_t root)
{
    std::vector<pid_t> pids;
    for (const TreeMember& member : processTreeMembers(root))
        pids.push_back(member.pid);
    return pids;
}

bool treeHasRole(pid_t root, const std::string& role)
{
    const std::vector<std::string> roles = rolesOf(processTreeMembers(root));
    return std::find(roles.begin(), roles.end(), role) != roles.end();
}

std::vector<ProcessPss> pssByProcess(pid_t root)
{
    std::vector<ProcessPss> processes;
    std::vector<pid_t> pids;
    const std::vector<TreeMember> members = processTreeMembers(root);
    const std::vector<std::string> roles = rolesOf(members);
    for (std::size_t i = 0; i < members.size(); ++i) {
        const long pss = pssOfProcessKb(members[i].pid);
        processes.push_back({members[i].pid, roles[i], pss, pss});
        pids.push_back(members[i].pid);
    }
    const std::vector<long> withinTree = pssWithinTreeKb(pids);
    for (std::size_t i = 0; i < processes.size(); ++i)
        processes[i].pssWithinTreeKb = i < withinTree.size() ? withinTree[i] : processes[i].pssKb;
    return processes;
}

long totalPssKb(const std::vector<ProcessPss>& processes)
{
    long total = 0;
    for (const ProcessPss& process : processes)
        total += process.pssKb;
    return total;
}

std::string pssByProcessLines(const std::vector<ProcessPss>& processes, const std::string& prefix)
{
    std::map<std::string, int> seen;
    long withinTreeKb = 0;
    for (const ProcessPss& process : processes)
        withinTreeKb += process.pssWithinTreeKb;
    char total[64];
    std::snprintf(total, sizeof total, "_within_tree_mb %.1f MB\n",
                  static_cast<double>(withinTreeKb) / 1024);
    std::string lines = prefix + total;
    for (const ProcessPss& process : processes) {
        std::string name = prefix + "_" + nameOf(process.role);
        if (const int count = ++seen[name]; count > 1)
            name += "_" + std::to_string(count);
        name += "_mb";
        char value[32];
        std::snprintf(value, sizeof value, " %.1f MB\n", static_cast<double>(process.pssKb) / 1024);
        lines += name + value;
    }
    return lines;
}

long pssOfProcessTreeKb(pid_t root)
{
    long total = 0;
    for (const pid_t pid : processTree(root))
        total += pssOfProcessKb(pid);
    return total;
}

int processTreeSize(pid_t root)
{
    return static_cast<int>(processTree(root).size());
}

} // namespace quorlin
