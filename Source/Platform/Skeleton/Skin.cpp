/*
 * Keeps a skin's attachments in a map that owns them and hands out plain pointers, valid until the
 * entry is replaced or the skin dies.
 */
#include "Platform/Skeleton/Skin.h"

#include "Platform/Skeleton/Attachment.h"

namespace skel
{
    Skin::Skin(std::string skinName) : name(std::move(skinName)) {}

    // Defined here because deleting the attachments needs their complete type, which the header
    // only declares.
    Skin::~Skin() = default;

    void Skin::setAttachment(int slotIndex, std::unique_ptr<Attachment> attachment)
    {
        // The attachment must not be null: its own name becomes the key.
        const std::string key = attachment->name;
        attachments[{slotIndex, key}] = std::move(attachment);
    }

    const Attachment* Skin::getAttachment(int slotIndex, const std::string& attachmentName) const
    {
        const auto found = attachments.find({slotIndex, attachmentName});
        return found == attachments.end() ? nullptr : found->second.get();
    }
}
