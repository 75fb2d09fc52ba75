#pragma once
#include <QString>

// Feed of the news ticker when the configuration names none ("Application" RSSurl).
inline const QString kDefaultRssUrl = QStringLiteral("https://www.novinky.cz/system/RSS.xml");
