#pragma once

#include <set>

namespace Quindel
{
// Receives the events of one type.
template <class E>
class IEventListener
{
public:
    virtual ~IEventListener() = default;
    virtual void OnEvent(const E& event) = 0;
};

// Fans events of one type out to its listeners, synchronously, in the order
// of their addresses. It never owns them: a listener removes itself before it
// goes.
template <class E>
class EventSource
{
public:
    virtual ~EventSource() = default;

    void AddListener(IEventListener<E>* listener) { mListeners.insert(listener); }
    void RemoveListener(IEventListener<E>* listener) { mListeners.erase(listener); }

    void Notify(const E& event) const
    {
        for (IEventListener<E>* listener : mListeners)
            if (listener != nullptr)
                listener->OnEvent(event);
    }

private:
    std::set<IEventListener<E>*> mListeners;
};
} // namespace Quindel
