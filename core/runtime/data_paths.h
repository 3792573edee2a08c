// The data directory: the root path and the folders of the common data and
// of each voice.
#pragma once
