#pragma once
// A named set of attachments, keyed by slot index and attachment name.
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace skel
{
    class Attachment;

    class Skin
    {
    public:
        explicit Skin(std::string name);
        ~Skin();

        const std::string& getName() const { return name; }
        // Replaces an attachment of the same slot and name.
        void setAttachment(int slotIndex, std::unique_ptr<Attachment> attachment);
        const Attachment* getAttachment(int slotIndex, const std::string& attachmentName) const;
        size_t size() const { return attachments.size(); }

    private:
        std::string name;
        std::map<std::pair<int, std::string>, std::unique_ptr<Attachment>> attachments;
    };
}
