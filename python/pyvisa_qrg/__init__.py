"""pyvisa backend for the generator's VISA library: pyvisa.ResourceManager("@qrg").

pyvisa finds a backend @NAME by importing pyvisa_NAME and taking its WRAPPER_CLASS. The library's
own session attributes are named here: inst.set_visa_attribute(QRG_ATTR_ANSWERS, QRG_ANSWERS_STANDARD).
"""
from .highlevel import QrgVisaLibrary
from .hints import OpenFailure
from .settings import (
    QRG_ANSWERS_INSTRUMENT,
    QRG_ANSWERS_STANDARD,
    QRG_ATTR_ANSWERS,
    QRG_ATTR_PACING,
    QRG_PACING_FAST,
    QRG_PACING_PACED,
    UnknownSetting,
)

WRAPPER_CLASS = QrgVisaLibrary
