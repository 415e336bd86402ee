// The interface's signals live in its moc output, built here once.
#include "playback/PlaybackControls.h"
