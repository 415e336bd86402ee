#include "ProcessMemory.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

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

std::vector<pid_t> processTree(pid_t root)
{
    std::vector<pid_t> pids;
    for (const TreeMember& member : processTreeMembers(root))
        pids.push_back(member.pid);
    return pids;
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

// A zygote's children keep its command line: the sandboxed zygote forks the renderers.
std::string roleOf(pid_t pid, bool isRoot, const std::string& parentRole)
{
    if (isRoot)
        return "program";
    if (parentRole == "zygote")
        return "renderer";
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

} // namespace

std::vector<ProcessPss> pssByProcess(pid_t root)
{
    std::vector<ProcessPss> processes;
    for (const TreeMember& member : processTreeMembers(root)) {
        const std::string parentRole = processes.empty() ? "" : processes[member.parent].role;
        processes.push_back({member.pid, roleOf(member.pid, processes.empty(), parentRole),
                             pssOfProcessKb(member.pid)});
    }
    return processes;
}

std::string pssByProcessLines(const std::vector<ProcessPss>& processes, const std::string& prefix)
{
    std::map<std::string, int> seen;
    std::string lines;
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
