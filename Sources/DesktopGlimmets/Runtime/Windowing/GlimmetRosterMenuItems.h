#pragma once

#include <QAction>
#include <QObject>
#include <QString>

#include <cstddef>
#include <vector>

namespace glimmets {

// One menu item per roster entry, titled with the entry's `title`, in order and owned by `parent`, all
// enabled or all disabled; each carries its index as data, and choosing it calls `choose(index)` while
// `receiver` lives.
template <class Entry, class Choose>
std::vector<QAction*> rosterMenuItems(const std::vector<Entry>& roster, bool enabled, QObject* parent,
                                      QObject* receiver, Choose choose) {
    std::vector<QAction*> items;
    for (std::size_t index = 0; index < roster.size(); ++index) {
        auto* item = new QAction(QString::fromStdString(roster[index].title), parent);
        item->setData(static_cast<int>(index));
        item->setEnabled(enabled);
        QObject::connect(item, &QAction::triggered, receiver, [choose, index] { choose(static_cast<int>(index)); });
        items.push_back(item);
    }
    return items;
}

}  // namespace glimmets
