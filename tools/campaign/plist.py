"""Small XML property list writer and reader shared by the campaign tools.

Every scalar is written as a <string>: the game reads level and bullet values as text and
converts them with atoi/atof, so strings are the one form every reader takes as it is.
"""

import xml.etree.ElementTree as ET
from xml.sax.saxutils import escape

HEADER = (
    '<?xml version="1.0" encoding="UTF-8"?>\n'
    '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
    '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
    '<plist version="1.0">\n'
)


def fmt(value):
    """Text form of a scalar: ints plainly, floats without needless digits."""
    if isinstance(value, bool):
        raise TypeError("booleans are not used in campaign files")
    if isinstance(value, int):
        return str(value)
    if isinstance(value, float):
        text = ("%.3f" % value).rstrip("0")
        return text + "0" if text.endswith(".") else text
    return str(value)


def dict_of_arrays(items, per_line):
    """Root dict mapping each key to an array of scalars, per_line values to a line."""
    out = [HEADER, "<dict>\n"]
    for key, values in items:
        out.append("\t<key>%s</key>\n\t<array>\n" % escape(key))
        for i in range(0, len(values), per_line):
            group = values[i:i + per_line]
            out.append("\t\t" + "".join("<string>%s</string>" % escape(fmt(v)) for v in group) + "\n")
        out.append("\t</array>\n")
    out.append("</dict>\n</plist>\n")
    return "".join(out)


def dict_of_strings(items):
    out = [HEADER, "<dict>\n"]
    for key, text in items:
        out.append("\t<key>%s</key>\n\t<string>%s</string>\n" % (escape(key), escape(text)))
    out.append("</dict>\n</plist>\n")
    return "".join(out)


def _value(node):
    if node.tag == "dict":
        children = list(node)
        result = {}
        for k, v in zip(children[0::2], children[1::2]):
            if k.tag != "key":
                raise ValueError("dict entry without <key>")
            result[k.text or ""] = _value(v)
        return result
    if node.tag == "array":
        return [_value(c) for c in node]
    if node.tag in ("string", "integer", "real"):
        return node.text or ""
    if node.tag in ("true", "false"):
        return node.tag
    raise ValueError("unexpected element <%s>" % node.tag)


def read(path):
    """Root dict of a property list file; scalars come back as text."""
    root = ET.parse(path).getroot()
    if root.tag != "plist" or len(root) != 1 or root[0].tag != "dict":
        raise ValueError("%s: root is not <plist><dict>" % path)
    return _value(root[0])
