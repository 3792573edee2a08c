// The sorted-table searches (lang/common/table_search.h) with the English
// preprocessor's built-in tables they search.
#pragma once

#include "lang/common/table_search.h"
#include "lang/eng/preprocess/tpp_tables.h"
