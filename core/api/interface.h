// The language-neutral implementations behind the exported C interface. Each
// language library wraps every one of them under its suffix (see
// lang/common/exports.inc); the core calls them by these unsuffixed names.
#pragma once

#include "qx/qx_api.h"

#define QX_DECLARE_CORE_ONE_(ret, name, params, args) ret QX_##name params;
QX_API_LIST(QX_DECLARE_CORE_ONE_)
#undef QX_DECLARE_CORE_ONE_

#define QXDTTS_DECLARE_CORE_ONE_(ret, name, params, args) ret QXDTTS_##name params;
QXDTTS_API_LIST(QXDTTS_DECLARE_CORE_ONE_)
#undef QXDTTS_DECLARE_CORE_ONE_

// The English reading rule of the Korean preprocessor (n, a negative n as 0;
// nothing before the first load); only libqx_kor exports it, as
// QX_SetEnglishReadingRule_KOR.
void QX_SetEnglishReadingRule(int number);
