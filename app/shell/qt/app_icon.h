// The program's icon, drawn rather than shipped: a green tile with a white "K".
#pragma once

#include <QIcon>

QIcon KestrovaIcon();
