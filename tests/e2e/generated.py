# SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The licence header of the pages that scripts write into docs/, in a
Markdown comment, so that every file of the tree says its licence."""

# REUSE-IgnoreStart
MARKDOWN_HEADER = ("<!--\n"
                   "SPDX-FileCopyrightText: 2026 The Numerillo developers "
                   "<numerillo@numerillo.invalid>\n"
                   "SPDX-License-Identifier: GPL-3.0-or-later\n"
                   "-->\n")
# REUSE-IgnoreEnd
