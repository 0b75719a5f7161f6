#pragma once
// The skeletal-animation runtime in one include: atlas, skeleton data and its
// reader, posed skeletons, animation tracks, clipping and the draw batch.
//
// Typical use (release in reverse order; the atlas goes last):
//   auto atlas = skel::Atlas::fromFile(atlasPath);                 // pages via hooks().createPageTexture
//   skel::SkeletonJson json(*atlas);
//   auto data = json.readSkeletonDataFile(skelPath);               // null on failure
//   auto stateData = std::make_unique<skel::AnimationStateData>(*data);
//   auto skeleton = std::make_unique<skel::Skeleton>(*data);
//   auto state = std::make_unique<skel::AnimationState>(*stateData);
//   skeleton->setSkin("Plim");                                     // false when missing
//   state->setAnimation(0, "Idle", true);
//   each frame: state->update(dt); state->apply(*skeleton); skeleton->updateWorldTransform();
//               skel::buildDrawBatch(*skeleton, batch);
#include "Platform/Skeleton/Animation.h"
#include "Platform/Skeleton/AnimationState.h"
#include "Platform/Skeleton/Atlas.h"
#include "Platform/Skeleton/Attachment.h"
#include "Platform/Skeleton/Bone.h"
#include "Platform/Skeleton/Clipper.h"
#include "Platform/Skeleton/DrawBatch.h"
#include "Platform/Skeleton/Hooks.h"
#include "Platform/Skeleton/Limits.h"
#include "Platform/Skeleton/Skeleton.h"
#include "Platform/Skeleton/SkeletonData.h"
#include "Platform/Skeleton/SkeletonJson.h"
#include "Platform/Skeleton/Skin.h"
#include "Platform/Skeleton/Slot.h"
