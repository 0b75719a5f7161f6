/*
 * Turns polygons with holes into single rings, and rings into triangles or convex pieces.
 * RemoveHoles comes first when there are holes, because the other two operations take one ring and
 * do not look at its hole flag. ConvexPartition calls TriangulateEarClipping and then joins
 * neighbouring triangles while the result stays convex. Nearly every decision rests on the sign of
 * Turn, so outer rings must run counter-clockwise. Corners are matched by exact position, which
 * works because coordinates are copied and never recomputed.
 */
#include "Engine/Core/PolygonPartition.h"

#include <cmath>

namespace Engine
{
    namespace
    {
        struct Vec
        {
            double x, y;
        };

        // A zero vector comes back as zero instead of dividing by zero, so coinciding corners give
        // a cosine of 0 and no NaN.
        Vec Normalised(double x, double y)
        {
            const double length = std::sqrt(x * x + y * y);
            if (length == 0.0)
                return {0.0, 0.0};
            return {x / length, y / length};
        }

        bool SamePosition(const PolygonPoint& a, const PolygonPoint& b) { return a.x == b.x && a.y == b.y; }

        // Strict: three corners in a straight line, where Turn is 0, are not convex.
        bool IsConvex(const PolygonPoint& a, const PolygonPoint& b, const PolygonPoint& c) { return Turn(a, b, c) > 0; }

        // Points on the triangle's edges count as inside.
        bool InsideTriangle(const PolygonPoint& a, const PolygonPoint& b, const PolygonPoint& c, const PolygonPoint& q)
        {
            // Each term asks that q is not right of an edge, so a, b, c must run
            // counter-clockwise. With a (0,0), b (4,0) and q (1,1), Turn(a, q, b) is 0*1 - 4*1 =
            // -4, so q passes that edge.
            return !IsConvex(a, q, b) && !IsConvex(b, q, c) && !IsConvex(c, q, a);
        }

        // Whether q lies inside the corner (previous, point, next).
        bool InCone(const PolygonPoint& previous, const PolygonPoint& point, const PolygonPoint& next,
                    const PolygonPoint& q)
        {
            // At a convex corner q must be left of both edges; at a reflex one, left of either is
            // enough, since the interior there spans more than a half turn.
            if (IsConvex(previous, point, next))
                return IsConvex(previous, point, q) && IsConvex(point, next, q);
            return IsConvex(previous, point, q) || IsConvex(point, next, q);
        }

        // Segments sharing an end point do not cross.
        bool Crosses(const PolygonPoint& a1, const PolygonPoint& a2, const PolygonPoint& b1, const PolygonPoint& b2)
        {
            if (SamePosition(a1, b1) || SamePosition(a1, b2) || SamePosition(a2, b1) || SamePosition(a2, b2))
                return false;
            // Each normal is its segment turned by a quarter, so the dot products below tell by
            // their sign on which side of the segment's line a point lies.
            const Vec aNormal{a2.y - a1.y, a1.x - a2.x};
            const Vec bNormal{b2.y - b1.y, b1.x - b2.x};
            const double b1Side = (b1.x - a1.x) * aNormal.x + (b1.y - a1.y) * aNormal.y;
            const double b2Side = (b2.x - a1.x) * aNormal.x + (b2.y - a1.y) * aNormal.y;
            const double a1Side = (a1.x - b1.x) * bNormal.x + (a1.y - b1.y) * bNormal.y;
            const double a2Side = (a2.x - b1.x) * bNormal.x + (a2.y - b1.y) * bNormal.y;
            // A positive product puts both end points on one side, which rules out a crossing.
            // Zero, an end point on the other line, does not rule it out.
            if (a1Side * a2Side > 0)
                return false;
            if (b1Side * b2Side > 0)
                return false;
            return true;
        }

        // A corner in a linked ring held in a vector. Cutting a corner only relinks its neighbours
        // and clears active, so indices and references stay valid throughout the triangulation.
        struct RingVertex
        {
            PolygonPoint p;
            int previous = 0;
            int next = 0;
            bool active = true;
            bool convex = false;
            bool ear = false;
            double angle = 0.0; // larger is sharper
        };

        // Recomputes convex, angle and ear from the current neighbours. Since the ear test looks
        // at the whole input ring, a corner's result changes only when its own neighbours change,
        // so after a cut just the two beside it need a new call.
        void UpdateVertex(std::vector<RingVertex>& ring, int index)
        {
            RingVertex& v = ring[index];
            const PolygonPoint& p = ring[v.previous].p;
            const PolygonPoint& n = ring[v.next].p;
            v.convex = IsConvex(p, v.p, n);
            const Vec toPrevious = Normalised(p.x - v.p.x, p.y - v.p.y);
            const Vec toNext = Normalised(n.x - v.p.x, n.y - v.p.y);
            // The dot product of unit vectors is the cosine of the corner: 0 at 90 degrees, about
            // 0.71 at 45.
            v.angle = toPrevious.x * toNext.x + toPrevious.y * toNext.y;
            v.ear = false;
            if (!v.convex)
                return;
            v.ear = true;
            // Every input vertex counts, the ones already cut off included.
            for (const RingVertex& other : ring)
            {
                const PolygonPoint& q = other.p;
                // Compared by position, not index: RemoveHoles puts bridge corners in the ring
                // twice, and a twin of a triangle corner would otherwise count as inside and block
                // the ear.
                if (SamePosition(q, p) || SamePosition(q, v.p) || SamePosition(q, n))
                    continue;
                if (InsideTriangle(p, v.p, n, q))
                {
                    v.ear = false;
                    return;
                }
            }
        }

        Polygon Triangle(const PolygonPoint& a, const PolygonPoint& b, const PolygonPoint& c)
        {
            return Polygon({a, b, c});
        }

        // The first piece from `start` on holding the edge to -> from, as (piece, index of `to`).
        bool FindReversedEdge(const PolygonList& pieces, size_t start, const PolygonPoint& from,
                              const PolygonPoint& to, size_t& piece, int& index)
        {
            // Neighbouring counter-clockwise pieces walk their common edge in opposite directions,
            // hence the search for to followed by from.
            for (size_t qi = start; qi < pieces.size(); ++qi)
                for (int k = 0; k < pieces[qi].Count(); ++k)
                    if (SamePosition(pieces[qi].points[k], to) && SamePosition(pieces[qi].At(k + 1), from))
                    {
                        piece = qi;
                        index = k;
                        return true;
                    }
            return false;
        }

        // The polygon made of a's corners from a[i+1] round to a[i-1] followed by b's
        // from b[j+1] round to b[j-1]: the two joined along their shared edge.
        Polygon Merge(const Polygon& a, int i, const Polygon& b, int j)
        {
            // With a = A,B,C, i = 0 and b = B,A,D, j = 0, the first loop adds B,C and the second
            // A,D. The four corners are 3 + 3 - 2, as both shared corners are kept once.
            Polygon merged;
            merged.points.reserve(a.points.size() + b.points.size() - 2);
            for (int k = (i + 1) % a.Count(); k != i; k = (k + 1) % a.Count())
                merged.points.push_back(a.points[k]);
            for (int k = (j + 1) % b.Count(); k != j; k = (k + 1) % b.Count())
                merged.points.push_back(b.points[k]);
            return merged;
        }
    }

    const PolygonPoint& Polygon::At(int i) const
    {
        const int n = Count();
        // The remainder of a negative number is not positive in C++, so n is added before the
        // second one: for n = 4, -1 gives -1, then 3, and 4 gives 0. The ring must not be empty.
        return points[((i % n) + n) % n];
    }

    double Turn(const PolygonPoint& a, const PolygonPoint& b, const PolygonPoint& c)
    {
        return (c.y - a.y) * (b.x - a.x) - (c.x - a.x) * (b.y - a.y);
    }

    double SignedArea(const Polygon& polygon)
    {
        // For the unit square from (0,0) the terms are 0, 1, 1 and 0, so the area is 1. Rings of
        // fewer than three corners give 0.
        double twice = 0.0;
        for (int i = 0; i < polygon.Count(); ++i)
        {
            const PolygonPoint& a = polygon.points[i];
            const PolygonPoint& b = polygon.At(i + 1);
            twice += a.x * b.y - b.x * a.y;
        }
        return twice / 2.0;
    }

    bool TriangulateEarClipping(const Polygon& polygon, PolygonList& output)
    {
        const int count = polygon.Count();
        if (count < 3)
            return false;
        if (count == 3)
        {
            output.push_back(polygon);
            return true;
        }

        std::vector<RingVertex> ring(count);
        for (int i = 0; i < count; ++i)
        {
            ring[i].p = polygon.points[i];
            ring[i].previous = (i + count - 1) % count;
            ring[i].next = (i + 1) % count;
        }
        for (int i = 0; i < count; ++i)
            UpdateVertex(ring, i);

        // A ring of n corners makes n - 2 triangles: n - 3 cuts here and the remainder below. Five
        // corners take two cuts and leave one triangle.
        for (int cut = 0; cut < count - 3; ++cut)
        {
            int ear = -1;
            for (int i = 0; i < count; ++i)
            {
                if (!ring[i].active || !ring[i].ear)
                    continue;
                // The sharpest ear goes first, so thin corners do not linger; on a tie the lower
                // index stays.
                if (ear < 0 || ring[i].angle > ring[ear].angle)
                    ear = i;
            }
            // No ear is left although more than three corners remain, as can happen with a ring
            // that crosses itself or runs clockwise.
            if (ear < 0)
                return false;

            RingVertex& e = ring[ear];
            output.push_back(Triangle(ring[e.previous].p, e.p, ring[e.next].p));
            e.active = false;
            ring[e.previous].next = e.next;
            ring[e.next].previous = e.previous;
            // After the last cut three corners remain, and they are output without an ear test, so
            // no update is needed.
            if (cut == count - 4)
                break;
            UpdateVertex(ring, e.previous);
            UpdateVertex(ring, e.next);
        }

        // The first active corner and its two neighbours are the whole remaining ring.
        for (int i = 0; i < count; ++i)
        {
            if (!ring[i].active)
                continue;
            output.push_back(Triangle(ring[ring[i].previous].p, ring[i].p, ring[ring[i].next].p));
            break;
        }
        return true;
    }

    bool ConvexPartition(const Polygon& polygon, PolygonList& output)
    {
        const int count = polygon.Count();
        if (count < 3)
            return false;

        bool anyReflex = false;
        // Straight corners, with a Turn of 0, do not count as reflex. The loop stops at the first
        // reflex corner.
        for (int i = 0; i < count && !anyReflex; ++i)
            anyReflex = Turn(polygon.At(i - 1), polygon.points[i], polygon.At(i + 1)) < 0;
        if (!anyReflex)
        {
            output.push_back(polygon);
            return true;
        }

        // Pieces are collected locally, so a failed triangulation leaves the caller's output
        // untouched.
        PolygonList pieces;
        if (!TriangulateEarClipping(polygon, pieces))
            return false;

        for (size_t pi = 0; pi < pieces.size(); ++pi)
        {
            for (int i = 0; i < pieces[pi].Count(); ++i)
            {
                const Polygon& p = pieces[pi];
                const PolygonPoint& from = p.points[i];
                const PolygonPoint& to = p.At(i + 1);

                size_t qi = 0;
                int j = 0;
                // Searching from pi + 1 is enough, as earlier pieces have already been tried
                // against the later ones.
                if (!FindReversedEdge(pieces, pi + 1, from, to, qi, j))
                    continue;

                // In q, index j holds to and j + 1 holds from. Removing the edge makes new corners
                // at both ends: at from between p's i - 1 and q's j + 2, at to between q's j - 1
                // and p's i + 2. Both must be strictly convex or the edge stays.
                const Polygon& q = pieces[qi];
                if (!IsConvex(p.At(i - 1), from, q.At(j + 2)))
                    continue;
                if (!IsConvex(q.At(j - 1), to, p.At(i + 2)))
                    continue;

                Polygon merged = Merge(p, i, q, j);
                // Merge has copied the corners by now, so p and q may go. As qi is greater than
                // pi, the erase does not shift pieces[pi].
                pieces.erase(pieces.begin() + static_cast<long>(qi));
                pieces[pi] = std::move(merged);
                i = -1; // scan the grown piece from its first edge
            }
        }

        output.insert(output.end(), pieces.begin(), pieces.end());
        return true;
    }

    bool RemoveHoles(const PolygonList& input, PolygonList& output)
    {
        bool anyHole = false;
        for (const Polygon& polygon : input)
            anyHole = anyHole || polygon.hole;
        if (!anyHole)
        {
            output.insert(output.end(), input.begin(), input.end());
            return true;
        }

        // Each round replaces one hole and one outer ring with a joined ring, so the loop ends
        // once no hole with corners is left. Joined rings can take further holes.
        PolygonList working = input;
        for (;;)
        {
            int hole = -1, holeIndex = 0;
            for (int h = 0; h < static_cast<int>(working.size()); ++h)
            {
                if (!working[h].hole || working[h].Count() == 0)
                    continue;
                if (hole < 0)
                {
                    hole = h;
                    holeIndex = 0;
                }
                // Picks the rightmost corner of all holes; the first one found wins a tie.
                for (int i = 0; i < working[h].Count(); ++i)
                    if (working[h].points[i].x > working[hole].points[holeIndex].x)
                    {
                        hole = h;
                        holeIndex = i;
                    }
            }
            if (hole < 0)
                break;
            const PolygonPoint holePoint = working[hole].points[holeIndex];

            int outer = -1, bridgeIndex = 0;
            PolygonPoint best;
            for (int o = 0; o < static_cast<int>(working.size()); ++o)
            {
                const Polygon& candidatePolygon = working[o];
                if (candidatePolygon.hole)
                    continue;
                for (int i = 0; i < candidatePolygon.Count(); ++i)
                {
                    const PolygonPoint& candidate = candidatePolygon.points[i];
                    // The bridge runs strictly to the right. No hole has a corner further right
                    // than holePoint, so no other hole can lie in its way.
                    if (candidate.x <= holePoint.x)
                        continue;
                    if (!InCone(candidatePolygon.At(i - 1), candidate, candidatePolygon.At(i + 1), holePoint))
                        continue;
                    if (outer >= 0)
                    {
                        const Vec toCandidate = Normalised(candidate.x - holePoint.x, candidate.y - holePoint.y);
                        const Vec toBest = Normalised(best.x - holePoint.x, best.y - holePoint.y);
                        // The x of a unit vector is highest for the direction closest to the x
                        // axis. From (0,0), a best at (3,0) has 1 and beats a candidate at (1,1)
                        // with about 0.71, which is skipped before the costlier visibility test.
                        if (toBest.x > toCandidate.x)
                            continue;
                    }
                    bool visible = true;
                    for (const Polygon& edges : working)
                    {
                        // Only outer rings are tested, since the choice of the rightmost hole
                        // corner already keeps the other holes clear of the bridge.
                        if (edges.hole)
                            continue;
                        for (int e = 0; e < edges.Count() && visible; ++e)
                            visible = !Crosses(holePoint, candidate, edges.points[e], edges.At(e + 1));
                        if (!visible)
                            break;
                    }
                    if (visible)
                    {
                        outer = o;
                        bridgeIndex = i;
                        best = candidate;
                    }
                }
            }
            if (outer < 0)
                return false;

            const Polygon& h = working[hole];
            const Polygon& o = working[outer];
            Polygon joined;
            joined.points.reserve(h.points.size() + o.points.size() + 2);
            // The ring goes to the bridge corner, round the hole and back to its first corner,
            // then on from the bridge corner again. Both bridge ends occur twice, hence the 2
            // extra: an outer square with a square hole gives 4 + 4 + 2 = 10 corners.
            for (int i = 0; i <= bridgeIndex; ++i)
                joined.points.push_back(o.points[i]);
            for (int i = 0; i <= h.Count(); ++i)
                joined.points.push_back(h.At(holeIndex + i));
            for (int i = bridgeIndex; i < o.Count(); ++i)
                joined.points.push_back(o.points[i]);

            // Erase the later index first so the earlier one stays valid.
            const int first = hole < outer ? hole : outer;
            const int second = hole < outer ? outer : hole;
            working.erase(working.begin() + second);
            working.erase(working.begin() + first);
            working.push_back(std::move(joined));
        }

        // Written only on success; a hole without a bridge leaves the output as it was.
        output.insert(output.end(), working.begin(), working.end());
        return true;
    }
}
