#pragma once

#include "platform/AppError.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

// The run time's keyed collection: objects in insertion order, each under a
// text key held at most once, reached by key or by position from 1. A key
// already held, or a key or position not held, is an error.
template <class T>
class KeyedCollection
{
public:
    using Items = std::vector<std::shared_ptr<T>>;

    void Add(std::shared_ptr<T> item, const QString &key)
    {
        if (m_byKey.contains(key))
            throw AppError(ErrorNumber::KeyAlreadyHeld, QStringLiteral("Collection"),
                           QStringLiteral("This key is already associated with an element of this collection"));
        m_byKey.insert(key, item);
        m_items.push_back(std::move(item));
        m_keys.push_back(key);
    }

    // The member under the key, or null when none.
    std::shared_ptr<T> Find(const QString &key) const { return m_byKey.value(key); }

    std::shared_ptr<T> Item(const QString &key) const
    {
        auto found = m_byKey.constFind(key);
        if (found == m_byKey.constEnd())
            notHeld();
        return found.value();
    }

    std::shared_ptr<T> Item(int position) const
    {
        if (position < 1 || position > Count())
            notHeld();
        return m_items[position - 1];
    }

    void Remove(const QString &key)
    {
        for (size_t i = 0; i < m_keys.size(); ++i)
            if (m_keys[i] == key)
                return removeAt(i);
        notHeld();
    }

    void Remove(int position)
    {
        if (position < 1 || position > Count())
            notHeld();
        removeAt(position - 1);
    }

    int Count() const { return static_cast<int>(m_items.size()); }
    const Items &All() const { return m_items; }
    typename Items::const_iterator begin() const { return m_items.begin(); }
    typename Items::const_iterator end() const { return m_items.end(); }

private:
    [[noreturn]] static void notHeld()
    {
        throw AppError(ErrorNumber::KeyNotHeld, QStringLiteral("Collection"),
                       QStringLiteral("Invalid procedure call or argument"));
    }

    void removeAt(size_t i)
    {
        m_byKey.remove(m_keys[i]);
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i));
        m_keys.erase(m_keys.begin() + static_cast<std::ptrdiff_t>(i));
    }

    Items m_items;
    std::vector<QString> m_keys;
    QHash<QString, std::shared_ptr<T>> m_byKey;
};
