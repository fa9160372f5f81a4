// Steps of committing whose work belongs to other concerns of the engine: the promotion of
// chosen characters. Each stays empty here, in its place in the order, until its concern
// defines it in its own file.
#include "ChnChars.h"

int CChnChars::PromoteChar(const CandidateRecord&) {
    return 0;
}
