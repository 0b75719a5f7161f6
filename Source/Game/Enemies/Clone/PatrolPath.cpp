/*
 * Stores a line of points with the length of each segment, so that a distance travelled can be
 * turned into a position.
 */
#include "Game/Enemies/Clone/PatrolPath.h"

#include <numeric>

PatrolPath clonePatrolPath;
Timer cloneIdleClock;

void PatrolPath::AddPoint(float key, glm::vec2 position)
{
    if (!points.empty())
        segmentLengths.push_back(glm::length(position - points.back().position));
    points.push_back({key, position});
}

float PatrolPath::Length() const
{
    return std::accumulate(segmentLengths.begin(), segmentLengths.end(), 0.0f);
}

// Leaves travelled as it is, so a path rebuilt in mid-walk goes on from the same distance.
void PatrolPath::Clear()
{
    points.clear();
    segmentLengths.clear();
}

glm::vec2 PatrolPath::Sample() const
{
    if (points.empty())
        return glm::vec2(0.0f);
    if (points.size() == 1 || travelled < 0.0f)
        return points.front().position;
    if (travelled >= Length())
        return points.back().position;
    float start = 0.0f;
    // Finds the segment that holds the distance: with x going 0, -5, 0 the lengths are 5 and 5,
    // and a distance of 7 lies 2 into the second, so f = 0.4 and x = -3.
    for (size_t i = 0; i < segmentLengths.size(); ++i)
    {
        const float end = start + segmentLengths[i];
        if (end > travelled)
        {
            const float f = segmentLengths[i] > 0.0f ? (travelled - start) / segmentLengths[i] : 0.0f;
            return glm::mix(points[i].position, points[i + 1].position, f);
        }
        start = end;
    }
    return points.back().position;
}
