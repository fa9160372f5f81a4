// Resource ids of the server program.
#pragma once

#define IDB_SPLASH 174
