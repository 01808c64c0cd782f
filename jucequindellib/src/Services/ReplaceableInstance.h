#pragma once

namespace Quindel::JuceQuindelLib
{
// A process-wide service with a default implementation that a scope can
// replace, innermost scope first (message thread only). Each service defines
// its Default() beside its default implementation.
template <typename Interface>
class ReplaceableInstance
{
public:
    // The innermost replacement in place, else the default implementation.
    static Interface& Current() { return sReplacement != nullptr ? *sReplacement : Default(); }

    // Puts a replacement in place for its lifetime, then restores the one
    // that was there before.
    class Scoped
    {
    public:
        explicit Scoped(Interface& replacement) : mPrevious(sReplacement) { sReplacement = &replacement; }
        ~Scoped() { sReplacement = mPrevious; }
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        Interface* mPrevious;
    };

    static Interface& Default();

private:
    static inline Interface* sReplacement = nullptr;
};
} // namespace Quindel::JuceQuindelLib
