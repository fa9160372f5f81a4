// A run of distinct GBK characters (啊阿埃挨...) as candidates, for pages of known size.
#pragma once

#include <string>

#include "CandidateRecord.h"

inline CandidateArray CharRun(int count) {
    CandidateArray list;
    for (int i = 0; i < count; ++i) {
        const char ch[3] = {'\xB0', static_cast<char>(0xA1 + i), '\0'};
        list.Add(MakeCharCandidate(ch));
    }
    return list;
}

inline std::string CharOfRun(int i) {
    return std::string{'\xB0', static_cast<char>(0xA1 + i)};
}
