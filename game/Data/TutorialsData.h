/*
 * Remembers which tutorials have ended and answers whether a given one has. The check is a linear
 * search, so a repeated entry does not change the answer and an empty list means none is
 * completed.
 */
#pragma once
#include "MyServices/Tutorials/TutorialType.h"

#include <algorithm>
#include <vector>

namespace Data {

struct TutorialsData {
    // Appended as each tutorial ends.
    std::vector<MyServices::TutorialType> completedTutorials;

    bool IsCompleted(MyServices::TutorialType type) const {
        return std::find(completedTutorials.begin(), completedTutorials.end(), type) !=
               completedTutorials.end();
    }
};

template <class V> void Visit(V& v, TutorialsData& r) {
    v("completedTutorials", r.completedTutorials);
}

} // namespace Data
