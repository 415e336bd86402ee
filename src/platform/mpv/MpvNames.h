#pragma once

namespace quorlin {

// mpv's names for the properties, options and commands this program uses, each spelled once (mpv's
// manual: "Options", "Property List", "List of Input Commands"), so that a name written wrong
// fails to build instead of being a property mpv quietly does not have.
namespace mpvname {

// Properties
inline constexpr char Aid[] = "aid";
inline constexpr char Chapter[] = "chapter";
inline constexpr char ChapterCount[] = "chapter-list/count";
inline constexpr char CoreIdle[] = "core-idle";
inline constexpr char Duration[] = "duration";
inline constexpr char DvdDevice[] = "dvd-device";
inline constexpr char EofReached[] = "eof-reached";
inline constexpr char IdleActive[] = "idle-active";
inline constexpr char Mute[] = "mute";
inline constexpr char Path[] = "path";
inline constexpr char Pause[] = "pause";
inline constexpr char Sid[] = "sid";
inline constexpr char Start[] = "start";
inline constexpr char TimePos[] = "time-pos";
inline constexpr char TrackList[] = "track-list";
inline constexpr char TrackCount[] = "track-list/count";
inline constexpr char Volume[] = "volume";

// Options set before the core starts
inline constexpr char Ao[] = "ao";
inline constexpr char KeepOpen[] = "keep-open";
inline constexpr char Vo[] = "vo";
inline constexpr char Ytdl[] = "ytdl";

// Commands
inline constexpr char Add[] = "add";
inline constexpr char LoadFile[] = "loadfile";
inline constexpr char Seek[] = "seek";
inline constexpr char Stop[] = "stop";
inline constexpr char SubAdd[] = "sub-add";

} // namespace mpvname

} // namespace quorlin
