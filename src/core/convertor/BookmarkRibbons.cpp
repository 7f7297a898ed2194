// SPDX-License-Identifier: GPL-3.0-or-later
// Written by make_bookmark_ribbons.py; the same pictures are in assets/images/.
#include "convertor/ReadingPage.h"

namespace bl {

const char* const ReadingPage::RIBBON_20x28_BASE64 =
    "iVBORw0KGgoAAAANSUhEUgAAABQAAAAcCAYAAABh2p9gAAABPElEQVR42q3M6ypEYRjF8XUBs/"
    "f4YmbPnhkfMAzDjSGHHHLIIYcccgEiiSSSSCKJJPf1epYsMRmHHm/91oenvf/"
    "YbCoFem7pdVEHG9lioKdyj4s6WLehRzt6qIM1G3oo11zUwaoN3ZdqLupgJZsGuit1u6iDZRu6taOHOliyoRs7eqiDxTgNdF3sclEHC3E"
    "h0JUdPdTBvA1dFqsu6mDOhi7s6KEOZm3oPK26qIOZOAl0lna6qINpGzq1o4c6mIqSQCeFDhd1MGlDx3b0UAcTUT7QkR091MG4DR0WKi7"
    "qYMyGDpKKizoYtaH9pN1FHYxEuUB7dmwEb++7b9TBcCYXaNeOX0Hda/SdOhiyoZ182yf44dV/rw4GbWjbjoJfvo//qIOBTHOgrXzrK/"
    "zx6T910G9DcL73Tt8/xPTYegEXTpSQ8U7fVwAAAABJRU5ErkJggg==";

const char* const ReadingPage::RIBBON_39x55_BASE64 =
    "iVBORw0KGgoAAAANSUhEUgAAACcAAAA3CAYAAACPdVOuAAACJ0lEQVR42s2Ox3JTURBE5wMsmQ0omgVgMBg+"
    "jIzJmIzJeI3JyeSck8nwX4/"
    "2QlXtHgGSQLSn6nRpcfTuickFzYL5sXiNDW2JM4ONgvk+"
    "tNqGtsRpDPMNkgttSXFfIblIcacwzBdILrQlTmKYz0OjNrQlxX2C5CLFncAwHyG50JY4PlgvmA/"
    "NURvakuJmILlIcccwzExzlQ1tSXHvIblIcUcxzDtILrQlJjDMW0gutCUmyvhBvIHkQlviCIZ53VhpQ1vicLlWMK8gudCWFPcSkosUdwj"
    "DvIDkQlviIIZxxmlLinveGLGR4g5gmGeQXGhLinsKyUWK249hntRHbGhL7CtXC+"
    "YxJBfakuIe1VfYSHF7McxDSC60JcYxzANILrQlxkv4QVjjpCX2YJj7kFxoS+"
    "zGMPdqy21oS4q7C8lFittVqhTMHUgutCXF3YbkIsXtxDC3ILnQltiBYW7Whm1oS4qbhuQixW3HMNPVYRvaEtswzA1ILrQlxV2H5CLFbS"
    "0tKphr1WU2tCXGMMxVSL0SuL/5v7bE2AB+EFcgdUu0uV6+oy2xBcNchtQN8Zvr9lvakuIuQeqU6OC6+V6K24xhLlaW/"
    "pHo4Tr5rrbEJgzTj7BOA7UlxV2A1I74h/"
    "erN1LcxoGFBXMekhJ9uHbvaEtswDDnKkvmEH08fUtbUtwUpKk+R+m13kxx6zHM2f8c1rrZd7Ul1mFaxDy4OT3zKUwDY+"
    "08C2vdbNdPEaulas4TEocAAAAASUVORK5CYII=";

} // namespace bl
